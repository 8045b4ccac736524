#pragma once
#include <array>
#include <string>

namespace eng {
class App;
}

namespace lintrel {

// The game's achievements on the platform network, one table per device: app.module<Achievements>().
// Each key's identifier is a setting of the build, "achievement.<key>" (the same on every platform);
// reading a key gives its identifier, empty when the build names none.
class Achievements {
 public:
  static constexpr std::array<const char*, 13> keys{
      "MyFirstGame",     "PentaScore",       "QuadScore",     "AllCearHere",      "MyFirstHighScore",
      "ClassyWorldLeader", "ExpertWorldLeader", "SuperGWorldLeader", "TheKeytoSuccess", "LivesNeverEnough",
      "WhatHighScores",  "NothingWrongWithHelp", "GravitynotLaw"};
  static constexpr const char* kSettingPrefix = "achievement.";

  explicit Achievements(eng::App& app) : app_(app) {}

  std::string operator[](const std::string& key) const;

  // One unlock request to the network set up by this run's login; no answer is awaited.
  void unlockMyFirstGame() { unlock("MyFirstGame"); }
  void unlockPentaScore() { unlock("PentaScore"); }
  void unlockQuadScore() { unlock("QuadScore"); }
  void unlockAllCearHere() { unlock("AllCearHere"); }
  void unlockMyFirstHighScore() { unlock("MyFirstHighScore"); }
  void unlockClassyWorldLeader() { unlock("ClassyWorldLeader"); }
  void unlockExpertWorldLeader() { unlock("ExpertWorldLeader"); }
  void unlockSuperGWorldLeader() { unlock("SuperGWorldLeader"); }
  void unlockTheKeytoSuccess() { unlock("TheKeytoSuccess"); }
  void unlockLivesNeverEnough() { unlock("LivesNeverEnough"); }
  void unlockWhatHighScores() { unlock("WhatHighScores"); }
  void unlockNothingWrongWithHelp() { unlock("NothingWrongWithHelp"); }
  void unlockGravitynotLaw() { unlock("GravitynotLaw"); }

 private:
  void unlock(const char* key);

  eng::App& app_;
};

}  // namespace lintrel
