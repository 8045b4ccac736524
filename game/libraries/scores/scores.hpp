#pragma once
#include <array>
#include <string>

#include "game/libraries/scores/score_record.hpp"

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
  ScoreEntry scoreEntry(long long points) const;
  ScoreList defaultList() const { return {scoreEntry(1000)}; }
  ScoresDocument defaultDocument() const;

  // The document read into its record (damaged lists and entries dropped and logged once); when
  // there is none (or it is unusable, which is then kept aside) the default document is written and given.
  ScoresDocument loadScoresFile();
  bool globalSaveScoresFile(const ScoresDocument& document);

  // Start-up: every missing standard list comes back as a default list; lists that are present,
  // even empty, stay; the document is always written.
  void repairAtStartup();

  // A board's list as stored, or an empty list when it is absent (between a reset and the next start).
  ScoreList readList(const std::string& key);
  // A board saves its list: the document is read afresh, only this list is replaced (sorted best
  // first, cut to ten) and the whole document written back.
  bool saveBoardList(const std::string& key, ScoreList list);

 private:
  eng::App& app_;
};

}  // namespace lintrel
