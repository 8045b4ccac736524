/*
 * Writes, reads and breaks JSON documents in the documents folder of a throwaway device, then
 * checks the returned value, the files on disk and the log together. The fixture takes the app's
 * own JsonDocuments module, and failAt makes a chosen step of a later write fail. Up to the rename
 * a failure must leave the earlier document in place; after it the new one is already there, even
 * though write returns false.
 */
#include "engine/system/json_document.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "temp_device.hpp"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct JsonDocumentTest : ::testing::Test {
  // Declared first because app, dir and path below are initialized from it, in declaration order.
  enginetest::TempDevice device;
  eng::App* app = device.app.get();
  fs::path dir = app->files().documentsDir();
  std::string path = app->files().documentPath("globals.json");

  eng::JsonDocuments& docs() { return app->module<eng::JsonDocuments>(); }
  std::vector<std::string> folderNames() {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file()) names.push_back(e.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before they are compared as
    // a list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(JsonDocumentTest, AbsentDocumentReadsAsNothingAndCreatesNoFile) {
  EXPECT_FALSE(docs().read(path).has_value());
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(JsonDocumentTest, WrittenDocumentReadsBackWhole) {
  nlohmann::json doc = {{"zynCapBalance", 30}, {"boosts", nlohmann::json::array({{{"boosttype", "experience"}}})}};
  ASSERT_TRUE(docs().write(path, doc));
  EXPECT_EQ(docs().read(path), doc);
  EXPECT_EQ(folderNames(), std::vector<std::string>{"globals.json"}) << "no temporary file may stay behind";
}

TEST_F(JsonDocumentTest, UnparsableDocumentIsMovedAsideAndReadsAsAbsent) {
  for (const char* garbage : {"{\"rewardPointBalance\": 12", "", "\x01\x02 not json"}) {
    SCOPED_TRACE(garbage);
    { std::ofstream(path) << garbage; }
    EXPECT_FALSE(docs().read(path).has_value());
    EXPECT_FALSE(fs::exists(path));
    bool found = false;
    // The name is matched by its beginning only, since files set aside in the same second need
    // different endings. Files from earlier rounds are still in the folder, so the content has to
    // match too.
    for (auto& name : folderNames())
      if (name.rfind("globals.json.corrupt-1426082700", 0) == 0 && slurp(dir / name) == garbage) found = true;
    EXPECT_TRUE(found) << "the unparsable text is kept for the player";
  }
  // Three corruptions in the same second keep three files.
  EXPECT_EQ(folderNames().size(), 3u);
  EXPECT_TRUE(app->log().contains("globals.json"));
}

TEST_F(JsonDocumentTest, AFailureAtAnyStepBeforeTheRenameKeepsTheOldDocumentWhole) {
  nlohmann::json old = {{"rewardPointBalance", 250}};
  ASSERT_TRUE(docs().write(path, old));
  for (auto step : {eng::WriteStep::OpenTemp, eng::WriteStep::Write, eng::WriteStep::Flush, eng::WriteStep::Sync,
                    eng::WriteStep::Rename}) {
    SCOPED_TRACE(eng::writeStepName(step));
    docs().failAt(step);
    // Without this, the message logged for an earlier step would satisfy the log check of a later
    // one.
    app->log().clear();
    EXPECT_FALSE(docs().write(path, {{"rewardPointBalance", 150}}));
    EXPECT_EQ(docs().read(path), old);
    EXPECT_EQ(folderNames(), std::vector<std::string>{"globals.json"});
    EXPECT_TRUE(app->log().contains("could not save globals.json"));
  }
}

TEST_F(JsonDocumentTest, AFailedFolderSyncLeavesTheNewDocumentWholeAndIsLogged) {
  ASSERT_TRUE(docs().write(path, {{"rewardPointBalance", 250}}));
  // The folder is synced after the rename, so false here does not mean the old document survived:
  // 250 is already replaced by 150.
  docs().failAt(eng::WriteStep::SyncFolder);
  EXPECT_FALSE(docs().write(path, {{"rewardPointBalance", 150}}));
  EXPECT_EQ(docs().read(path), (nlohmann::json{{"rewardPointBalance", 150}}));
  EXPECT_TRUE(app->log().contains("sync the folder"));
}

TEST_F(JsonDocumentTest, AFailedFirstWriteLeavesNoDocument) {
  docs().failAt(eng::WriteStep::Sync);
  EXPECT_FALSE(docs().write(path, nlohmann::json::object()));
  EXPECT_FALSE(fs::exists(path));
  // Takes the injected failure away, so the same write can be seen to succeed.
  docs().failAt(std::nullopt);
  EXPECT_TRUE(docs().write(path, nlohmann::json::object()));
  EXPECT_TRUE(fs::exists(path));
}

TEST_F(JsonDocumentTest, DocumentGetsTheModeAskedForWhateverTheUmask) {
  // With a umask of 0 nothing is masked off a new file, so 0600 can only come from the mode given
  // to write.
  mode_t old = ::umask(0);
  ASSERT_TRUE(docs().write(path, nlohmann::json::object(), 0600));
  ::umask(old);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(JsonDocumentTest, TextThatIsNotUtf8IsWrittenRatherThanDropped) {
  // The byte 0xff never occurs in UTF-8, and nlohmann's dump throws on it by default. Only the
  // type is checked after reading back, not which text stands in for the byte.
  ASSERT_TRUE(docs().write(path, {{"name", std::string("bad\xff")}}));
  auto back = docs().read(path);
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE((*back)["name"].is_string());
}

}  // namespace

namespace {

TEST_F(JsonDocumentTest, AFailureCanBeLimitedToOneDocument) {
  std::string other = app->files().documentPath("profiles.json");
  // The limit is given as a bare file name, while write gets the full path.
  docs().failAt(eng::WriteStep::Rename, "profiles.json");
  EXPECT_TRUE(docs().write(path, nlohmann::json::object()));
  EXPECT_FALSE(docs().write(other, nlohmann::json::array()));
  EXPECT_FALSE(fs::exists(other));
}

}  // namespace
