// Stored documents a damaged disk, an old build or a hostile hand could leave: one that is not JSON
// or is too long is set aside whole, never parsed into a crash nor overwritten; a value in one that
// no reader could hold costs only that value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/system/bounded_json.hpp"
#include "engine/system/json_document.hpp"
#include "temp_device.hpp"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  // Binary, so that the text compares byte for byte with what was stored, NULs included.
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct HostileDocumentTest : ::testing::Test {
  // The members below are set up from this one, so it has to stay first. app is a plain pointer to
  // the App that the device owns.
  enginetest::TempDevice device;
  eng::App* app = device.app.get();
  fs::path dir = app->files().documentsDir();
  std::string path = app->files().documentPath("globals.json");

  eng::JsonDocuments& docs() { return app->module<eng::JsonDocuments>(); }
  // The temporary stream is closed at the end of the statement, so the whole text is in the file
  // before a test reads it.
  void store(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // The text kept aside for the player, if one was.
  std::optional<std::string> keptAside() {
    for (auto& e : fs::directory_iterator(dir)) {
      std::string name = e.path().filename().string();
      // The name goes on after this prefix, so only the start is compared. The first match is
      // returned, in no set order, so a test that stores several bad documents must clear the
      // folder in between.
      if (name.rfind("globals.json.corrupt-", 0) == 0) return slurp(e.path());
    }
    return std::nullopt;
  }
};

// A depth of 3 gives "[[[]]]".
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST_F(HostileDocumentTest, DocumentsTooLongOrWithANulAreSetAsideWhole) {
  struct Case {
    const char* what;
    std::string text;
  };
  // Each half is a valid document by itself. A reader that stopped at the NUL would accept the
  // first and lose the rest unnoticed. The NUL is added as a char because a literal would end at
  // it.
  std::string nul = std::string("{\"edition\": \"Basic\"}") + '\0' + "{\"edition\": \"Pro\"}";
  // The padding alone is as long as the limit, so the few characters around it take the text past
  // it.
  std::string huge = "{\"pad\": \"" + std::string(eng::kMaxJsonBytes, 'x') + "\"}";
  for (const Case& c : {Case{"bytes after a NUL", nul}, Case{"longer than any document of the game", huge}}) {
    SCOPED_TRACE(c.what);
    store(c.text);
    EXPECT_FALSE(docs().read(path).has_value());
    EXPECT_FALSE(fs::exists(path));
    auto aside = keptAside();
    ASSERT_TRUE(aside.has_value());
    EXPECT_EQ(*aside, c.text);
    for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
  }
}

TEST_F(HostileDocumentTest, AValueTooDeepOrPastTheDoubleRangeCostsOnlyItself) {
  // The arrays sit inside the object, so they reach depth 71, past the limit of 64. 1e400 is valid
  // JSON but beyond a double, whose largest value is about 1.8e308.
  const std::string text = R"({"rewardPointBalance": 65, "zz": )" + nested(70) +
                           R"(, "level": 1e400, "low": -1e400, "transactions": [{"amount": 5}]})";
  for (const std::string& whole : {text, nested(50000)}) {
    SCOPED_TRACE(whole.substr(0, 60));
    store(whole);
    ASSERT_TRUE(docs().read(path).has_value());
    EXPECT_FALSE(keptAside()) << "nothing is set aside";
    EXPECT_EQ(slurp(path), whole) << "reading changes nothing on disk";
  }
  store(text);
  auto doc = docs().read(path);
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ((*doc)["rewardPointBalance"], 65);
  EXPECT_EQ((*doc)["transactions"], nlohmann::json::parse(R"([{"amount": 5}])"));
  EXPECT_EQ((*doc)["level"], nullptr);
  EXPECT_EQ((*doc)["low"], nullptr);
  // Exactly the limit and not less: the levels above the cut are kept, and only what lies deeper
  // becomes null.
  EXPECT_EQ(eng::jsonNestingDepth(doc->dump()), eng::kMaxJsonDepth) << "the deep field is cut at the limit";
  // Told once per run, however often the document is read.
  docs().read(path);
  int told = 0;
  for (const std::string& line : app->log().lines()) told += line.find("past the double range") != std::string::npos;
  // Two values are out of range and the text has been read three times by now, yet there is one
  // line.
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(app->log().contains("globals.json: a value nested past 64 levels reads as null"));
}

TEST_F(HostileDocumentTest, NestingUpToTheLimitStillReads) {
  // The limit itself is allowed; only the level after it is cut.
  store(nested(eng::kMaxJsonDepth));
  EXPECT_TRUE(docs().read(path).has_value());
  // Brackets inside texts are no nesting.
  store(R"({"name": "[[[[{{{{\"]]]]"})");
  EXPECT_EQ(eng::jsonNestingDepth(slurp(path)), 1);
  EXPECT_TRUE(docs().read(path).has_value());
}

TEST_F(HostileDocumentTest, ADocumentOfTheWrongKindIsSetAsideNotOverwritten) {
  store(R"([{"edition": "Basic"}])");
  EXPECT_FALSE(docs().readObject(path).has_value());
  EXPECT_EQ(keptAside(), R"([{"edition": "Basic"}])");
  store(R"({"name": "Default"})");
  EXPECT_FALSE(docs().read(path, eng::DocumentKind::Array).has_value());
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(HostileDocumentTest, TemporariesOfStoppedWritesAreClearedAndNothingElse) {
  // Only the first two are leftovers of writes: a dot, a name in .json, another dot and a random
  // ending. The .ogg file has the same shape but is no document, and the set-aside copy has no
  // leading dot.
  for (const char* name : {".globals.json.Ab12Cd", ".profiles.json.x9Y8z7", "globals.json", ".hidden", "notes.txt",
                           ".music.ogg.Ab12Cd", "globals.json.corrupt-1426082700"})
    std::ofstream(dir / name) << "{}";
  docs().clearInterruptedWrites(dir.string());
  std::set<std::string> left;
  for (auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"globals.json", ".hidden", "notes.txt", ".music.ogg.Ab12Cd",
                                          "globals.json.corrupt-1426082700"}));
}

TEST_F(HostileDocumentTest, EveryFailedWriteIsReportedAndAFailedFolderSyncIsNot) {
  std::vector<std::string> reported;
  docs().onWriteFailed = [&](const std::string& name) { reported.push_back(name); };
  docs().failAt(eng::WriteStep::Write);
  EXPECT_FALSE(docs().write(path, {{"a", 1}}));
  // The failure stays in force until it is changed, so this write fails too and is reported a
  // second time.
  EXPECT_FALSE(docs().write(path, {{"a", 2}}));
  // By this step the new text is already in place. The write still returns false, but the callback
  // is not run, so the list keeps its two names.
  docs().failAt(eng::WriteStep::SyncFolder);
  EXPECT_FALSE(docs().write(path, {{"a", 3}})) << "the document is saved; only its sync is in doubt";
  EXPECT_EQ(reported, (std::vector<std::string>{"globals.json", "globals.json"}));
}

}  // namespace
