#include "engine/driver/driver.hpp"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <csignal>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/renderer.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch_input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/device.hpp"
#include "engine/widget/text_field.hpp"

namespace eng {

namespace {
// Every object that shows, back to front.
void visibleObjects(const ObjectPtr& o, std::vector<ObjectPtr>& out) {
  if (!o->visible || o->alpha <= 0) return;
  if (o->kind() == ObjectKind::Group) {
    for (auto& c : static_cast<Group&>(*o).children()) visibleObjects(c, out);
    return;
  }
  out.push_back(o);
}

// Set by SIGTERM; the script stops at the next command or the next slice of a wait.
volatile std::sig_atomic_t stopAsked = 0;
void askStop(int) { stopAsked = 1; }

// A wait advances the clock in slices, so that a stop request is seen within one of them.
constexpr std::int64_t kWaitSliceMs = 100;

// A name for a file in the output folder: letters, digits, '-', '_' and '.', not starting with a dot,
// so that it can neither leave the folder nor hide in it.
bool isPlainName(const std::string& name) {
  if (name.empty() || name.size() > 120 || name[0] == '.') return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
  return true;
}

std::string trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}
}  // namespace

// A new driver starts unstopped, whatever stopped an earlier one.
Driver::Driver(App& app, std::string outDir) : app_(app), outDir_(std::move(outDir)) { stopAsked = 0; }

void Driver::wait(std::int64_t ms) {
  for (std::int64_t left = ms; left > 0 && !stopAsked; left -= kWaitSliceMs) app_.advanceMs(std::min(left, kWaitSliceMs));
}

bool Driver::stepRealTime(std::int64_t ms, const std::function<bool()>& done) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto until = start + std::chrono::milliseconds(ms);
  const std::int64_t firstFrame = app_.clock().frame();
  while (!stopAsked) {
    if (done && done()) return true;
    const auto now = Clock::now();
    if (now >= until) return false;
    // The frames due by now at 30 a second; a slow step is caught up rather than slowing the game.
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count();
    const std::int64_t due = firstFrame + elapsed * FrameClock::kFramesPerSecond / 1000;
    if (app_.clock().frame() < due) {
      app_.step();
      continue;
    }
    const auto next = start + std::chrono::milliseconds((due + 1 - firstFrame) * 1000 / FrameClock::kFramesPerSecond);
    std::this_thread::sleep_until(std::min(next, until));
  }
  return false;
}

void Driver::waitReal(std::int64_t ms) {
  // However slow the last frames were, the game has moved by the whole time when the wait ends.
  const std::int64_t target = app_.clock().frame() + ms * FrameClock::kFramesPerSecond / 1000;
  stepRealTime(ms, nullptr);
  while (!stopAsked && app_.clock().frame() < target) app_.step();
}

bool Driver::waitFor(const std::string& text, double seconds) {
  if (stepRealTime(static_cast<std::int64_t>(seconds * 1000), [&] { return hasText(text); })) return true;
  if (!stopAsked)
    error_ = "no text \"" + text + "\" showed within " + std::to_string(static_cast<std::int64_t>(seconds)) +
             " s of real time, in scene \"" + app_.scenes().currentKey() + "\"";
  return false;
}

void Driver::tap(float x, float y) {
  app_.touch().began(x, y);
  app_.step();
  app_.touch().ended(x, y);
  app_.step();
}

void Driver::drag(float x1, float y1, float x2, float y2, std::int64_t ms) {
  app_.touch().began(x1, y1);
  app_.step();
  int steps = std::max<int>(1, static_cast<int>(ms * 30 / 1000));
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    app_.touch().moved(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    app_.step();
  }
  app_.touch().ended(x2, y2);
  app_.step();
}

void Driver::keyBack() {
  app_.device().pressKey("back", KeyPhase::Down);
  app_.step();
  app_.device().pressKey("back", KeyPhase::Up);
  app_.step();
}

bool Driver::tapText(const std::string& text) {
  std::vector<ObjectPtr> objs;
  visibleObjects(app_.stage().rootPtr(), objs);
  for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
    if ((*it)->kind() != ObjectKind::Text || static_cast<Text&>(**it).text() != text) continue;
    Bounds b = (*it)->contentBounds();
    tap(b.centerX(), b.centerY());
    return true;
  }
  error_ = "no visible text \"" + text + "\" to tap";
  return false;
}

bool Driver::hasText(const std::string& text) {
  std::vector<ObjectPtr> objs;
  visibleObjects(app_.stage().rootPtr(), objs);
  for (auto& o : objs)
    if (o->kind() == ObjectKind::Text && static_cast<Text&>(*o).text() == text) return true;
  return false;
}

bool Driver::shot(const std::string& name) {
  if (!isPlainName(name)) {
    error_ = "a shot's name is a plain file name: \"" + name + "\" is not";
    return false;
  }
  if (!app_.draw() || !app_.renderer()) {
    error_ = "no renderer to take a shot with";
    return false;
  }
  std::filesystem::create_directories(outDir_);
  std::string path = outDir_ + "/" + name + ".png";
  if (!app_.renderer()->savePng(path)) {
    error_ = "could not write " + path;
    return false;
  }
  return true;
}

nlohmann::json Driver::dumpJson() {
  nlohmann::json j;
  j["scene"] = app_.scenes().currentKey();
  j["overlay"] = app_.scenes().overlayKey();
  j["timeMs"] = app_.clock().nowMs();
  std::vector<ObjectPtr> objs;
  visibleObjects(app_.stage().rootPtr(), objs);
  nlohmann::json list = nlohmann::json::array();
  for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
    const DisplayObject& o = **it;
    nlohmann::json e;
    e["kind"] = kindName(o.kind());
    if (!o.name.empty()) e["name"] = o.name;
    if (o.kind() == ObjectKind::Text) e["text"] = static_cast<const Text&>(o).text();
    if (o.kind() == ObjectKind::Image || o.kind() == ObjectKind::Sprite) e["image"] = static_cast<const Image&>(o).path();
    Bounds b = o.contentBounds();
    e["bounds"] = {b.xMin, b.yMin, b.xMax, b.yMax};
    e["alpha"] = o.effectiveAlpha();
    list.push_back(e);
  }
  j["objects"] = list;
  return j;
}

bool Driver::dump(const std::string& name) {
  if (!isPlainName(name)) {
    error_ = "a dump's name is a plain file name: \"" + name + "\" is not";
    return false;
  }
  std::filesystem::create_directories(outDir_);
  std::ofstream f(outDir_ + "/" + name + ".json");
  f << dumpJson().dump(2) << "\n";
  if (!f) {
    error_ = "could not write dump " + name;
    return false;
  }
  return true;
}

bool Driver::run(const std::string& raw) {
  std::string line = trim(raw);
  error_.clear();
  if (line.empty() || line[0] == '#') return true;
  std::istringstream in(line);
  std::string cmd;
  in >> cmd;
  std::string rest = trim(line.substr(cmd.size()));
  // Coordinates stay near the screen and times within an hour of play, so that no line can hang the
  // run or overflow a conversion.
  auto numbers = [&](std::size_t need, std::vector<double>& out) {
    double v;
    while (in >> v) out.push_back(v);
    if (out.size() < need) {
      error_ = "\"" + cmd + "\" needs " + std::to_string(need) + " numbers";
      return false;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
      bool isTime = cmd == "wait" || cmd == "wait-real" || i == 4;
      double low = isTime ? 0 : -kMaxCoordinate, high = isTime ? static_cast<double>(kMaxWaitMs) : kMaxCoordinate;
      if (!std::isfinite(out[i]) || out[i] < low || out[i] > high) {
        error_ = "\"" + cmd + "\": " + std::to_string(out[i]) + " is outside " + std::to_string(low) + " to " +
                 std::to_string(high);
        return false;
      }
    }
    return true;
  };
  std::vector<double> n;
  if (cmd == "wait") {
    if (!numbers(1, n)) return false;
    wait(static_cast<std::int64_t>(n[0]));
  } else if (cmd == "wait-real") {
    if (!numbers(1, n)) return false;
    waitReal(static_cast<std::int64_t>(n[0]));
  } else if (cmd == "wait-for") {
    // The text runs up to the last word, which is the time allowed in seconds.
    auto cut = rest.find_last_of(" \t");
    double seconds = -1;
    std::istringstream last(cut == std::string::npos ? "" : rest.substr(cut + 1));
    std::string text = cut == std::string::npos ? "" : trim(rest.substr(0, cut));
    if (text.empty() || !(last >> seconds) || !last.eof() || !std::isfinite(seconds) || seconds < 0 ||
        seconds > kMaxWaitForSeconds) {
      error_ = "\"wait-for\" needs a text and its seconds, 0 to " +
               std::to_string(static_cast<int>(kMaxWaitForSeconds));
      return false;
    }
    return waitFor(text, seconds) || stopAsked;
  } else if (cmd == "tap") {
    if (!numbers(2, n)) return false;
    tap(static_cast<float>(n[0]), static_cast<float>(n[1]));
  } else if (cmd == "tap-text") {
    return tapText(rest);
  } else if (cmd == "drag") {
    if (!numbers(4, n)) return false;
    drag(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]), static_cast<float>(n[3]),
         n.size() > 4 ? static_cast<std::int64_t>(n[4]) : 200);
  } else if (cmd == "key") {
    if (rest != "back") {
      error_ = "unknown key \"" + rest + "\"";
      return false;
    }
    keyBack();
  } else if (cmd == "type") {
    // Into the field that has the keyboard, one character at a time as a keyboard sends them.
    if (!app_.module<TextFields>().typeText(rest)) {
      error_ = "no text field has the keyboard to type \"" + rest + "\" into";
      return false;
    }
    app_.step();
  } else if (cmd == "shot") {
    return shot(rest);
  } else if (cmd == "dump") {
    return dump(rest);
  } else if (cmd == "goto") {
    // Straight to a screen by key, as a link would: for screens whose door is not built yet.
    if (!app_.scenes().isRegistered(rest)) {
      error_ = "no scene \"" + rest + "\"";
      return false;
    }
    app_.scenes().gotoScene(rest);
    app_.step();
  } else if (cmd == "expect-scene") {
    app_.step();  // a change asked for by the last action lands at the frame boundary
    if (app_.scenes().currentKey() != rest) {
      error_ = "expected scene \"" + rest + "\", found \"" + app_.scenes().currentKey() + "\"";
      return false;
    }
  } else if (cmd == "expect-text") {
    if (!hasText(rest)) {
      error_ = "expected text \"" + rest + "\" on screen, found none in scene \"" + app_.scenes().currentKey() + "\"";
      return false;
    }
  } else {
    error_ = "unknown command \"" + cmd + "\"";
    return false;
  }
  return true;
}

int Driver::runStream(std::istream& in, const std::string& name) {
  // A terminated run stops between steps, with every document as the game last wrote it.
  stopAsked = 0;
  struct sigaction stop {}, before {};
  stop.sa_handler = askStop;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTERM, &stop, &before);
  std::string line;
  int number = 0;
  int status = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!run(line)) {
      std::cerr << name << ":" << number << ": " << error_ << "\n";
      status = 1;
      break;
    }
    if (stopAsked) {
      std::cerr << name << ":" << number << ": stopped by SIGTERM\n";
      status = 143;
      break;
    }
    if (app_.quitRequested) break;
  }
  ::sigaction(SIGTERM, &before, nullptr);
  return status;
}

int Driver::runScript(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "cannot read script " << path << "\n";
    return 1;
  }
  return runStream(in, path);
}

}  // namespace eng
