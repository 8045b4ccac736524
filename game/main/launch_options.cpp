/*
 * Reads the command line in one pass from left to right and stops at the first fault. Each word is
 * a flag, an option with a value or the single link; values are converted and checked as they are
 * stored. Rules that span several options wait until all words are read, so the order of options
 * does not matter.
 */
#include "game/main/launch_options.hpp"

#include <charconv>
#include <cmath>

namespace lintrel {

namespace {

// The options that take a value, with what the value is.
struct ValueOption {
  const char* name;
  // Completes the fault line "NAME needs ...", so it has to read as a noun phrase.
  const char* needs;
};
constexpr ValueOption kValueOptions[] = {
    {"--documents", "a folder"}, {"--script", "a file"},  {"--out", "a folder"},
    {"--seed", "a number"},      {"--clock", "a time in whole seconds since 1970"},
};

// The pointer leads into the constant table and stays valid; null means the name takes no value.
const ValueOption* valueOption(const std::string& name) {
  for (const auto& o : kValueOptions)
    if (name == o.name) return &o;
  return nullptr;
}

bool isFlag(const std::string& name) {
  return name == "--help" || name == "-h" || name == "--headless" || name == "--version";
}

// The whole text as a finite number, or nothing: "12abc", "nan" and "inf" are not seeds.
std::optional<double> wholeNumber(const std::string& text) {
  // Despite the function's name, fractions and exponents pass: "7.5" and "1e3" are both taken. The
  // conversion ignores the locale and refuses leading spaces and a '+'.
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The end test is what refuses "12abc": the conversion succeeds with 12 but stops at the 'a'.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Integers only: "12.5" stops at the point and is refused, and a number too large for 64 bits
// fails through the error code.
std::optional<std::int64_t> wholeSeconds(const std::string& text) {
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// Stores one option's value; the fault when the value is not one the option takes.
std::string take(LaunchOptions& o, const std::string& name, const std::string& value) {
  if (name == "--documents") o.documents = value;
  if (name == "--script") o.script = value;
  if (name == "--out") o.out = value;
  if (name == "--seed") {
    o.seed = wholeNumber(value);
    if (!o.seed) return "--seed needs a number, and \"" + value + "\" is not one";
  }
  if (name == "--clock") {
    o.clock = wholeSeconds(value);
    if (!o.clock) return "--clock needs whole seconds since 1970, and \"" + value + "\" is not that";
    // A negative time such as "-5" converts without error, so the range is tested separately.
    if (*o.clock < 0 || *o.clock > kLatestClock)
      return "--clock takes 0 to " + std::to_string(kLatestClock) + " (the end of the year 9999), not " + value;
  }
  return "";
}

}  // namespace

LaunchRead readLaunchOptions(const std::vector<std::string>& args) {
  LaunchOptions o;
  // A fault carries no options, so a caller can't go on with a half-read command line.
  auto fault = [](std::string line) { return LaunchRead{std::nullopt, std::move(line)}; };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (name.rfind("--", 0) == 0) {
      if (auto eq = name.find('='); eq != std::string::npos) inlineValue = name.substr(eq + 1), name.erase(eq);
    }
    if (isFlag(name)) {
      if (inlineValue) return fault(name + " takes no value");
      if (name == "--headless") o.headless = true;
      else if (name == "--version") o.version = true;
      else o.help = true;
    } else if (const ValueOption* option = valueOption(name)) {
      // An inline value counts even when empty: "--out=" is refused below and does not take the
      // next word. Only a leading "--" bars the next word, so "--seed -5" works, while a value
      // that starts with "--" has to be given after '='.
      std::optional<std::string> value = inlineValue;
      // The next word, unless it is the next option: "--documents --headless" lacks its folder.
      if (!value && i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) value = args[++i];
      if (!value || value->empty()) return fault(name + " needs " + option->needs);
      // A repeated option overwrites the earlier value, so the last one wins.
      if (std::string wrong = take(o, name, *value); !wrong.empty()) return fault(wrong);
    } else if (name.empty()) {
      return fault("an empty argument was given");
    } else if (name[0] == '-') {
      // Tested after the known names, so "-h" never gets here; a link therefore can't begin with
      // '-'.
      return fault("unknown option " + name);
    } else if (!o.link.empty()) {
      return fault("only one LINK is taken, and \"" + name + "\" is a second one");
    } else {
      o.link = name;  // an app link, as a phone hands over the link the app was opened by
    }
  }
  // Help and version are exempt because the launcher answers them and returns before it would play
  // a script.
  if (o.headless && o.script.empty() && !o.help && !o.version) return fault("--headless needs --script FILE");
  return {o, ""};
}

void printUsage(std::FILE* to, const std::string& program) {
  const char* p = program.c_str();
  std::fprintf(to,
               "usage: %s [--documents DIR] [--seed N] [--clock EPOCH] [--script FILE [--out DIR]] [LINK]\n"
               "       %s --headless --script FILE [--out DIR] [--documents DIR] [--seed N] [--clock EPOCH] [LINK]\n"
               "\n"
               "  --documents DIR  the player's files (default ~/.local/share/<edition>)\n"
               "  --seed N         seeds every random draw\n"
               "  --clock EPOCH    the device clock starts here (seconds since 1970) and follows the game's frames\n"
               "  --headless       plays --script without a window, as fast as the machine allows\n"
               "  --script FILE    plays a driver script (in the window unless --headless)\n"
               "  --out DIR        where the script's shots and dumps go (default .)\n"
               "  --version        prints the version and exits\n"
               "  --help           prints this and exits\n"
               "  LINK             an app link, as the game was opened by it\n"
               "\n"
               "An option's value may also follow it after '=' (--seed=7).\n"
               "In the window the mouse is the finger, Escape or Backspace the back key, F11 full screen.\n",
               p, p);
}

}  // namespace lintrel
