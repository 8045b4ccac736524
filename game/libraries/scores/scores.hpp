#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {
class App;
}

namespace lintrel {

// The local top-ten lists, scores.json: one list of ScoreEntry records ({points, date}) per list key,
// best first, at most ten. The document is read afresh by every reader and written whole.
class Scores {
 public:
  explicit Scores(eng::App& app);

  static constexpr const char* kFileName = "scores.json";
  static constexpr std::size_t kListLength = 10;
  // The lists every document holds after start-up.
  static constexpr std::array<const char*, 16> standardKeys{
      "scores",        "scoresexpert",  "scoresblocks",  "scorespatterns", "scoresvirarivi", "scoresspeedrun",
      "scorescolorless", "scoresendless", "scoresflux",  "scoresmorph",    "scoressuperg",   "scorescrazyg",
      "scoresturbo6",  "scoresturbo14", "scoresrowlumns", "scoresunlocked"};

  // The list key of a mode: "scores" for Classic, else "scores" + the mode key.
  static std::string listKey(const std::string& modeKey);

  // An entry made now; a default list is one entry of 1000 points.
  nlohmann::json scoreEntry(long long points) const;
  nlohmann::json defaultList() const { return nlohmann::json::array({scoreEntry(1000)}); }
  nlohmann::json defaultDocument() const;

  // The document; when there is none (or it is unusable, which is then kept aside) the default
  // document is written and given.
  nlohmann::json loadScoresFile();
  bool globalSaveScoresFile(const nlohmann::json& document);

  // Start-up: every missing standard list comes back as a default list; lists that are present,
  // even empty, stay; the document is always written.
  void repairAtStartup();

  // A board's list as stored, or an empty list when it is absent (between a reset and the next start).
  nlohmann::json readList(const std::string& key);
  // A board saves its list: the document is read afresh, only this list is replaced (sorted best
  // first, cut to ten) and the whole document written back.
  bool saveBoardList(const std::string& key, nlohmann::json list);

 private:
  eng::App& app_;
};

}  // namespace lintrel
