#include "engine/system/settings.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/system/bounded_json.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"

namespace eng {

namespace {

// Walks a JSON text and keeps the byte where parsing stopped, building nothing (so that no depth of
// nesting costs the stack anything).
struct SyntaxCheck : nlohmann::json_sax<nlohmann::json> {
  std::size_t stoppedAt = 0;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception&) override {
    stoppedAt = byte;
    return false;
  }
};

// Where the settings file stops parsing, for the player to find the typo: the byte, its line and
// column. Nothing for a file the game reads (or that is missing, or too long to be read at all). The text
// itself is never quoted, since it may hold secrets.
std::string syntaxErrorOf(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) > kMaxJsonBytes || ec) return "";
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  if (text.empty()) return "the file is empty";
  SyntaxCheck check;
  if (nlohmann::json::sax_parse(text, &check) || check.stoppedAt == 0) return "";
  // The strict pass also stops at a value that a stored document's read takes as null (a lone
  // surrogate, 1e400); such a file is read, so it is no syntax error.
  if (parseStoredJson(text)) return "";
  std::size_t at = std::min(check.stoppedAt - 1, text.size());  // counted from 0; the end of the text at most
  std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n'));
  std::size_t newline = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
  std::size_t column = at - (newline == std::string::npos ? 0 : newline + 1) + 1;
  return "parsing stopped at byte " + std::to_string(check.stoppedAt) + " (line " + std::to_string(line) +
         ", column " + std::to_string(column) + ")";
}

}  // namespace

Settings::Settings(App& app) {
  const std::string& path = app.files().settingsPath();
  // Said before the reader sets the file aside, which names the copy it keeps.
  if (std::string where = syntaxErrorOf(path); !where.empty())
    app.log().error("settings file " + path + " is not valid JSON: " + where + "; the game uses its built-in settings");
  auto doc = app.module<JsonDocuments>().read(path);
  if (!doc) return;
  if (!doc->is_object()) {
    app.log().error("settings file is not an object; using the built-in defaults");
    return;
  }
  values_ = valuesOf(*doc);
}

std::map<std::string, std::string> Settings::valuesOf(const nlohmann::json& doc) {
  std::map<std::string, std::string> values;
  if (!doc.is_object()) return values;
  for (auto& [name, value] : doc.items()) {
    if (value.is_string())
      values[name] = value.get<std::string>();
    else if (value.is_number() || value.is_boolean())
      values[name] = value.dump();
  }
  return values;
}

std::optional<std::string> Settings::find(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Settings::get(const std::string& name, const std::string& fallback) const {
  auto v = find(name);
  return v ? *v : fallback;
}

}  // namespace eng
