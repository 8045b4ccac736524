#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/display/geometry.hpp"
#include "game/libraries/virarivigame/game_record.hpp"

namespace eng {
class App;
class Group;
class Text;
}  // namespace eng

namespace lintrel {

// The figures of a booked career game as the career screens write them; every figure is a whole
// number, grouped with thousands commas where the screens show it so.
namespace figures {
// The final score, "1,500"; with `withBonus` and a bonus above 0, "1,500 (+300)".
std::string finalScore(const GameRecord& record, bool withBonus);
// "12,075 (+575, +0)" once bonus or boost experience was earned, else the base experience alone.
std::string experience(const GameRecord& record);
std::string playTime(const GameRecord& record);   // "99 seconds"
std::string bonusTime(const GameRecord& record);  // ticks of 200 ms to whole seconds, "2 seconds"
// A count of the record as plain digits.
std::string count(long long figure);

// A figure of a page with its label.
struct Row {
  std::string label, value;
};
// How the game was played, from its play time down to its penta scores: the rows the game summary
// and the career history show alike, one after another in this order.
inline constexpr std::size_t kPlayRowCount = 7;
std::vector<Row> playRows(const GameRecord& record);
// A page's labels: the screen's own rows before and after the played rows.
std::vector<std::string> pageLabels(std::vector<std::string> before, const std::vector<std::string>& after);
}  // namespace figures

// A figure of many digits (a stored number near the end of its range) scaled down to end where the
// band of its row ends; for a value standing at FigureRows::kValueX.
void fitOnBand(eng::Text& value);

// The page of labelled figures of the game summary and the career history: twelve rows 60 apart,
// labels on the left, values from x 400, every second row on a band.
class FigureRows {
 public:
  static constexpr float kLabelX = 80, kValueX = 400, kTopY = 268, kPitch = 60, kFontSize = 30;
  static constexpr float kBandX = 65, kBandWidth = 670, kBandInset = 10;

  FigureRows(eng::App& app, eng::Group& parent, const std::vector<std::string>& labels, eng::Color band);

  void setLabel(std::size_t row, const std::string& text);
  void setValue(std::size_t row, const std::string& text);
  // Labels and values of the rows from `first` on.
  void setRows(std::size_t first, const std::vector<figures::Row>& rows);
  eng::Text& label(std::size_t row) { return *labels_.at(row); }
  eng::Text& value(std::size_t row) { return *values_.at(row); }
  eng::Group& group() { return *group_; }

 private:
  std::shared_ptr<eng::Group> group_;
  std::vector<std::shared_ptr<eng::Text>> labels_, values_;
};

}  // namespace lintrel
