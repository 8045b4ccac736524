// The board's top-ten rule: which scores enter a mode's list, and which entry leaves.
#include <gtest/gtest.h>

#include "engine/system/record_fields.hpp"
#include "game/board/play_top_ten.hpp"

namespace {

// The list as the board gets it: read from a stored scores document under one key.
lintrel::ScoreList stored(const nlohmann::json& list) {
  // The value goes in under the key whatever its shape, so null or plain text can be tried as well
  // as an array.
  const nlohmann::json doc = {{"scores", list}};
  eng::FieldReader reader(doc, "scores.json");
  auto lists = lintrel::ScoresDocument::from(reader, doc).lists;
  // A key the reader left out counts as an empty list.
  return lists.contains("scores") ? lists["scores"] : lintrel::ScoreList{};
}

nlohmann::json listOf(std::initializer_list<int> points) {
  nlohmann::json list = nlohmann::json::array();
  for (int p : points) list.push_back({{"points", p}, {"date", "old"}});
  return list;
}
std::vector<long long> pointsOf(const lintrel::ScoreList& list) {
  std::vector<long long> out;
  for (auto& e : list) out.push_back(e.points);
  return out;
}

TEST(PlayTopTenTest, WhichScoresEnterAndWhichEntryLeaves) {
  struct Case {
    const char* what;
    nlohmann::json list;  // as stored, best first
    int score;
    bool enters;
    std::vector<long long> after;  // lowest first
  };
  const nlohmann::json full = listOf({11000, 10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000});
  const std::vector<Case> cases = {
      {"an empty list takes even 0", nlohmann::json::array(), 0, true, {0}},
      {"a short list takes any score", listOf({1000}), 10, true, {10, 1000}},
      {"the lowest's points enter", full, 2000, true, {2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 11000}},
      {"one point less does not", full, 1999, false, {2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 11000}},
      {"between the two lowest", full, 2500, true, {2500, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 11000}},
      {"a new best", full, 50000, true, {3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 11000, 50000}},
      {"of equal lowest entries one leaves", listOf({9, 9, 9, 9, 9, 9, 9, 9, 2, 2}), 2, true, {2, 2, 9, 9, 9, 9, 9, 9, 9, 9}},
      {"no list at all", nullptr, 5, true, {5}},
  };
  for (const Case& c : cases) {
    // Stored lists are best first while checkHighScore is given the lowest first, so the order is
    // turned before the call.
    lintrel::ScoreList list = lintrel::lowestFirst(stored(c.list));
    // The list is changed in place. With 2,500 against the full list, 2,000 leaves and 2,500 takes
    // its place in front of 3,000.
    bool took = lintrel::checkHighScore(list, c.score, {.points = c.score, .date = "new"});
    // For 2,000 and 1,999 against the full list, the points afterwards are the same as before.
    // Only this result tells that the equal score replaced an entry and the lower one was turned
    // away.
    EXPECT_EQ(took, c.enters) << c.what;
    EXPECT_EQ(pointsOf(list), c.after) << c.what;
    EXPECT_LE(list.size(), 10u) << c.what;
  }
}

TEST(PlayTopTenTest, TopPointsOfTheListAndOfAnEmptyOne) {
  EXPECT_EQ(lintrel::topPoints(lintrel::lowestFirst(stored(listOf({300, 12345, 7})))), 12345);
  EXPECT_EQ(lintrel::topPoints({}), 0);
  // Text where the list should be reads as no scores, so the top is 0 and the load does not fail.
  EXPECT_EQ(lintrel::topPoints(lintrel::lowestFirst(stored("damaged"))), 0);
}

}  // namespace
