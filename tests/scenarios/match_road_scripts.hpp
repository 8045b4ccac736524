#pragma once
// The pieces of the match road tests' scripts, and the reading of the dumps they leave: two real
// `lintrel` processes meet through the real match server, each playing its own script.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace matchroad {

// From the first start to the game-type scene.
inline const std::string kToGameType =
    "wait 1000\n"
    "expect-scene menu\n"
    "tap-text Play Career\n"
    "wait 500\n"
    "expect-scene virarivi.virariviplaytype\n"
    "tap-text Play Online\n"
    "wait 600\n"
    "expect-scene virarivi.multiplayer.multiplaytype\n";

// The mover's swipes: every circle a little way in each of the four directions, as a player tries
// the board; the ones its shaded edges allow are moves, some of which clear lines. Each takes five
// frames.
constexpr int kSwipes = 100;
inline std::string swipes() {
  std::string s;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      const int cx = 100 + 149 * x, cy = 207 + 149 * y;
      for (auto [dx, dy] : {std::pair{40, 0}, {-40, 0}, {0, 40}, {0, -40}})
        s += "drag " + std::to_string(cx) + " " + std::to_string(cy) + " " + std::to_string(cx + dx) + " " +
             std::to_string(cy + dy) + " 100\n";
    }
  return s;
}

// One game on the board, from its countdown to the panel that follows it. The board needs no one
// else until its end, so the game is played on the frame clock up to shortly before its clock can
// first run out (the clock and the countdown take more than 100 s); from there on the script follows
// at real pace until the panel, which needs the other device's record.
inline std::string playGame(bool moves, const std::string& panelText, const std::string& dumpName) {
  const int played = moves ? kSwipes * 5 * 1000 / 30 : 0;
  return std::string("wait-for Get Ready! 60\n") + (moves ? swipes() : "") + "wait " +
         std::to_string(100000 - played) + "\nwait-for " + panelText + " 120\ndump " + dumpName + "\n";
}

struct Shown {
  std::string text;
  double top = 0, bottom = 0, left = 0;
};

// The texts of a driver dump, with where they stand.
inline std::vector<Shown> textsOf(const std::string& path) {
  std::ifstream in(path);
  nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
  std::vector<Shown> texts;
  if (dump.is_object())
    for (const auto& o : dump["objects"])
      if (o.contains("text")) texts.push_back({o["text"], o["bounds"][1], o["bounds"][3], o["bounds"][0]});
  return texts;
}

// The figure a result panel shows on the row of a label: the text right of it on the same line.
inline std::string rowValue(const std::vector<Shown>& texts, const std::string& label) {
  for (const Shown& l : texts) {
    if (l.text != label) continue;
    for (const Shown& v : texts)
      if (v.left > l.left && v.top < l.bottom && l.top < v.bottom) return v.text;
  }
  return "";
}

inline std::string titleOf(const std::vector<Shown>& texts) {
  for (const Shown& t : texts)
    if (t.text == "Victory" || t.text == "Defeat" || t.text == "Draw") return t.text;
  return "";
}

}  // namespace matchroad
