// Start-up writes a document only when what it holds changes: a first launch creates each document
// with one write, a later start of either edition rewrites none of them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"
#include "game/main/basic/edition.hpp"
#include "game/main/premium/edition.hpp"
#include "game/main/startup.hpp"
#include "support/test_app.hpp"

namespace {

// Every document by name with its inode: a rewrite renames a new file into place.
std::map<std::string, ino_t> documents(const std::string& folder) {
  std::map<std::string, ino_t> out;
  for (auto& e : std::filesystem::directory_iterator(folder)) {
    struct stat st {};
    if (e.is_regular_file() && ::stat(e.path().c_str(), &st) == 0) out[e.path().filename().string()] = st.st_ino;
  }
  return out;
}

struct Start {
  std::map<std::string, int> writes;  // writes that reached the disk, by document
  bool pushAfterFirstFrame = false;   // push-service.json on disk once the first frame was made
};

Start start(const testing_support::TempDir& dir, const lintrel::Edition& edition) {
  Start out;
  eng::AppConfig c = testing_support::testConfig(dir);
  c.appName = edition.appName;
  {
    eng::App app(c);
    app.module<eng::JsonDocuments>().onWritten = [&out](const std::string& name) { ++out.writes[name]; };
    lintrel::startApp(app, edition);
    app.device().raise(eng::AppEvent::Start);
    app.step();
    out.pushAfterFirstFrame = std::filesystem::exists(app.files().documentPath("push-service.json"));
    app.step();
    app.device().raise(eng::AppEvent::Exit);
  }
  return out;
}

TEST(StartupWrites, AFirstLaunchWritesEachDocumentOnceAndPushAfterTheFirstFrame) {
  struct Case {
    const lintrel::Edition* edition;
    std::map<std::string, int> writes;
  };
  const Case cases[] = {
      {&lintrel::basic::edition(),
       {{"globals.json", 1}, {"profiles.json", 1}, {"prefs.json", 1}, {"scores.json", 1}, {"push-service.json", 1}}},
      {&lintrel::premium::edition(), {{"globals.json", 1}, {"profiles.json", 1}, {"prefs.json", 1}, {"scores.json", 1}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.edition->programName);
    testing_support::TempDir dir;
    Start first = start(dir, *k.edition);
    EXPECT_EQ(first.writes, k.writes);
    EXPECT_FALSE(first.pushAfterFirstFrame) << "the push document waits until the first frame is drawn";
  }
}

TEST(StartupWrites, ALaterStartRewritesNoDocument) {
  for (const lintrel::Edition* edition : {&lintrel::basic::edition(), &lintrel::premium::edition()}) {
    testing_support::TempDir dir;
    start(dir, *edition);
    auto first = documents(dir.file("documents"));
    for (const char* made : {"globals.json", "profiles.json", "prefs.json", "scores.json"})
      EXPECT_TRUE(first.count(made)) << edition->programName << " " << made;
    EXPECT_TRUE(start(dir, *edition).writes.empty()) << edition->programName;
    EXPECT_EQ(documents(dir.file("documents")), first) << edition->programName;
  }
}

}  // namespace
