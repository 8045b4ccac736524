/*
 * Turns the numbers of a game record into display strings and lays such strings out as a page of
 * labelled rows. The formatting half is free functions without state. The page half creates a
 * label and an empty value for each label it is given, and callers fill the values in later by row
 * index. The two meet in the played rows, whose labels and values share one fixed order, so a page
 * built from the joined labels can be filled from the same rows.
 */
#include "game/libraries/virariviui/record_figures.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"

namespace lintrel {

namespace figures {

std::string finalScore(const GameRecord& record, bool withBonus) {
  std::string text = addCommas(record.finalScore());
  const long long bonus = record.bonusDropScore;
  if (withBonus && bonus > 0) text += " (+" + addCommas(bonus) + ")";
  return text;
}

// Once either extra is above 0 both are written, so the second figure in the brackets is the boost
// even when the bonus is 0.
std::string experience(const GameRecord& record) {
  const long long bonus = record.bonusExperience;
  const long long boost = record.boostExperience;
  if (bonus <= 0 && boost <= 0) return addCommas(record.preliminaryExperience);
  return addCommas(record.experience()) + " (+" + addCommas(bonus) + ", +" + addCommas(boost) + ")";
}

std::string playTime(const GameRecord& record) { return std::to_string(record.lengthSeconds()) + " seconds"; }

std::string bonusTime(const GameRecord& record) { return std::to_string(record.bonusSeconds()) + " seconds"; }

std::string count(long long figure) { return std::to_string(figure); }

namespace {
// Paired by index with the values in playRows, so a change of order must be made in both. A
// missing entry would still compile and leave a null pointer, which cannot become a string.
constexpr std::array<const char*, kPlayRowCount> kPlayLabels{
    "Play Time: ", "Bonus Time: ", "Moves: ", "Double Scores: ", "Triple Scores: ", "Quad Scores: ", "Penta Scores: "};
}  // namespace

std::vector<Row> playRows(const GameRecord& record) {
  const std::array<std::string, kPlayRowCount> values{playTime(record),           bonusTime(record),
                                                      count(record.totalMoves),   count(record.doubleScores),
                                                      count(record.tripleScores), count(record.quadScores),
                                                      count(record.pentaScores)};
  std::vector<Row> rows;
  for (std::size_t i = 0; i < kPlayRowCount; ++i) rows.push_back({kPlayLabels[i], values[i]});
  return rows;
}

// The played rows begin at the index equal to the size of `before`: with 3 labels before and 2
// after, the page has 12 rows and the played ones are 3 to 9. That index is what setRows needs as
// `first`.
std::vector<std::string> pageLabels(std::vector<std::string> before, const std::vector<std::string>& after) {
  before.insert(before.end(), kPlayLabels.begin(), kPlayLabels.end());
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

}  // namespace figures

namespace {
// The rows stand on the dark material look, where the black type of a light page would not read.
constexpr eng::Color kLabelColour{214, 222, 232, 255};
constexpr eng::Color kValueColour{255, 255, 255, 255};
}  // namespace

FigureRows::FigureRows(eng::App& app, eng::Group& parent, const std::vector<std::string>& labels, eng::Color band) {
  auto& d = app.display();
  group_ = d.newGroup(&parent);
  group_->name = "figure rows";
  for (std::size_t row = 0; row < labels.size(); ++row) {
    // This is the middle of the row, since strip and texts are anchored at half their height. Row
    // 1 stands at 268 + 60 = 328 and its strip covers 298 to 358.
    const float y = kTopY + kPitch * static_cast<float>(row);
    if (row % 2 == 1) {
      // Made before the row's texts so that it lies behind them.
      auto strip = d.newRect(group_.get(), kBandX, y, kBandWidth, kPitch);
      strip->setAnchor(0, 0.5f);
      strip->setFillColor(band);
      strip->name = "band";
    }
    eng::TextOptions t;
    t.text = labels[row], t.fontSize = kFontSize, t.color = kLabelColour, t.align = eng::TextAlign::Left;
    auto label = d.newText(group_.get(), t);
    label->setAnchor(0, 0.5f);
    label->setPosition(kLabelX, y);
    labels_.push_back(label);
    // The label's options are reused, so size and alignment carry over and only what differs is
    // set.
    t.text = "", t.font = eng::FontFace::SystemBold, t.color = kValueColour;
    auto value = d.newText(group_.get(), t);
    value->setAnchor(0, 0.5f);
    value->setPosition(kValueX, y);
    values_.push_back(value);
  }
}

// Row access is checked: an index past the last row throws std::out_of_range.
void FigureRows::setLabel(std::size_t row, const std::string& text) { labels_.at(row)->setText(text); }
void fitOnBand(eng::Text& value) {
  // The room is 65 + 670 - 10 - 400 = 325, so a value 650 wide is scaled to 0.5. The cap of 1
  // keeps short values at their normal size.
  constexpr float kRoom = FigureRows::kBandX + FigureRows::kBandWidth - FigureRows::kBandInset - FigureRows::kValueX;
  value.setScale(std::min(1.0f, kRoom / value.width()));
}

void FigureRows::setValue(std::size_t row, const std::string& text) {
  eng::Text& value = *values_.at(row);
  // The text must be set before fitting, because the scale is worked out from the new text's
  // width.
  value.setText(text);
  fitOnBand(value);
}

// Rows outside the range given keep their text. If the range runs past the page, the rows before
// the end are already written when the access throws.
void FigureRows::setRows(std::size_t first, const std::vector<figures::Row>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    setLabel(first + i, rows[i].label);
    setValue(first + i, rows[i].value);
  }
}

}  // namespace lintrel
