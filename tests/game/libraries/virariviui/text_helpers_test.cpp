#include <gtest/gtest.h>

#include "game/libraries/virariviui/text_helpers.hpp"

namespace {

using lintrel::addCommas;
using lintrel::parseQuery;

TEST(AddCommas, GroupsTheLeadingDigitsInThrees) {
  EXPECT_EQ(addCommas(1234567LL), "1,234,567");
  EXPECT_EQ(addCommas(-1234567LL), "-1,234,567");
  EXPECT_EQ(addCommas(999LL), "999");
  EXPECT_EQ(addCommas(1000LL), "1,000");
  EXPECT_EQ(addCommas(1234.5), "1,234.5");
  EXPECT_EQ(addCommas(0.0), "0");
  EXPECT_EQ(addCommas(1234567.0), "1,234,567");
  EXPECT_EQ(addCommas(std::nullopt), "");
  EXPECT_EQ(addCommas(std::string("12345 points")), "12,345 points");
}

std::string text(const lintrel::QueryTable& t, const std::string& key) {
  auto it = t.find(key);
  return it == t.end() || it->second.isTable ? "<none>" : it->second.text;
}

TEST(ParseQuery, PlainKeysAndDecoding) {
  auto t = parseQuery("a=1&b=2");
  EXPECT_EQ(text(t, "a"), "1");
  EXPECT_EQ(text(t, "b"), "2");
  t = parseQuery("name=Jo+Lee&x=%41%42");
  EXPECT_EQ(text(t, "name"), "Jo Lee");
  EXPECT_EQ(text(t, "x"), "AB");
  EXPECT_EQ(text(parseQuery("my+key=1"), "my_key"), "1");
  EXPECT_EQ(text(parseQuery("a=1&a=2"), "a"), "1");
  EXPECT_EQ(text(parseQuery("flag"), "flag"), "");
  t = parseQuery("a=1=2");
  EXPECT_EQ(text(t, "a"), "1");
  EXPECT_EQ(text(t, "2"), "");
  t = parseQuery("&&a=1&");
  EXPECT_EQ(t.size(), 1u);
  EXPECT_EQ(text(t, "a"), "1");
}

TEST(ParseQuery, BracketGroupsBuildTables) {
  auto t = parseQuery("a[b]=1&a[b]=2");
  EXPECT_EQ(t["a"].get("b")->text, "2");
  t = parseQuery("a[]=x&a[]=y");
  EXPECT_EQ(t["a"].length(), 2);
  EXPECT_EQ(t["a"].get(1)->text, "x");
  EXPECT_EQ(t["a"].get(2)->text, "y");
  t = parseQuery("a[b][c]=1");
  EXPECT_EQ(t["a"].get("b")->get("c")->text, "1");
  t = parseQuery("a[2]=x");
  EXPECT_EQ(t["a"].get(2)->text, "x");
  EXPECT_EQ(t["a"].get("2"), nullptr);
  t = parseQuery("a=1&a[x]=2");
  EXPECT_EQ(t["a"].get("x")->text, "2");
  EXPECT_EQ(text(parseQuery("a[x]=1&a=2"), "a"), "2");
}

TEST(ParseQuery, AnEmptyGroupAppendsAfterTheEntriesInARow) {
  // Number keys given outright fill the row too; the next append takes the first free index after it.
  auto t = parseQuery("a[]=x&a[3]=z&a[]=y&a[]=w&a[6]=v&a[]=u");
  for (auto [index, value] : {std::pair{1, "x"}, {2, "y"}, {3, "z"}, {4, "w"}, {5, "u"}, {6, "v"}})
    EXPECT_EQ(t["a"].get(index)->text, value) << index;
  EXPECT_EQ(t["a"].length(), 6);
  // A link at the length limit made of appends alone keeps every one, in order.
  std::string link = "qdw2://invite=AB12CD";
  long long appends = 0;
  while (link.size() + 6 <= lintrel::kMaxQueryBytes) link += "&a[]=" + std::to_string(++appends % 10);
  t = parseQuery(link);
  ASSERT_EQ(t["a"].length(), appends);
  EXPECT_EQ(t["a"].get(appends)->text, std::to_string(appends % 10));
  // A table taken over by a move counts from where it stood; the one it left counts again from nothing.
  lintrel::QueryValue moved = std::move(t["a"]);
  EXPECT_EQ(moved.length(), appends);
  t["a"].table[1LL].text = "again";
  EXPECT_EQ(t["a"].length(), 1);
}

TEST(ParseQuery, ALinkKeepsItsSchemeInTheFirstKey) {
  auto t = parseQuery("qdw2://invite=A1B2");
  EXPECT_EQ(text(t, "qdw2://invite"), "A1B2");
  t = parseQuery("fb123://authorize#access_token=abc&expires_in=3600");
  EXPECT_EQ(text(t, "fb123://authorize#access_token"), "abc");
  EXPECT_EQ(text(t, "expires_in"), "3600");
}

TEST(ParseQuery, OutsideTextsAreBoundedInLengthAndNesting) {
  auto groups = [](std::size_t n) {
    std::string g;
    for (std::size_t i = 0; i < n; ++i) g += "[]";
    return g;
  };
  // Tables nest as deep as the limit; groups past it are left out, the value lands at the limit.
  for (std::size_t depth : {lintrel::kMaxQueryDepth, lintrel::kMaxQueryDepth + 1, std::size_t{60000}}) {
    SCOPED_TRACE(depth);
    auto t = parseQuery("x" + groups(depth) + "=1");
    const lintrel::QueryValue* node = &t["x"];
    for (std::size_t i = 0; i < lintrel::kMaxQueryDepth && node; ++i) node = node->get(1);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->isTable);
    EXPECT_EQ(node->text, "1");
  }
  // Past the length limit nothing is read; at it, everything is.
  std::string padded = "a=1&b=" + std::string(lintrel::kMaxQueryBytes - 6, 'x');
  EXPECT_EQ(text(parseQuery(padded), "a"), "1");
  EXPECT_TRUE(parseQuery(padded + "x").empty());
}

TEST(ParseQuery, DeepTablesAreTakenApartWithoutRecursion) {
  // Built by hand far deeper than any parse makes them: destroying it must not use the stack per level.
  auto root = lintrel::QueryValue::makeTable();
  lintrel::QueryValue* node = &root;
  for (int i = 0; i < 200000; ++i) node = &(node->table[1LL] = lintrel::QueryValue::makeTable());
  node->table[1LL].text = "end";
  lintrel::QueryValue moved = std::move(root);
  EXPECT_EQ(moved.length(), 1);
}

}  // namespace
