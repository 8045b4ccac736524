// Start-up writes a document only when what it holds changes: a first launch creates the documents,
// a later start of either edition rewrites none of them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "engine/system/files.hpp"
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

void start(const testing_support::TempDir& dir, const lintrel::Edition& edition) {
  eng::AppConfig c = testing_support::testConfig(dir);
  c.appName = edition.appName;
  eng::App app(c);
  lintrel::startApp(app, edition);
  app.device().raise(eng::AppEvent::Start);
  app.step();
}

TEST(StartupWrites, ALaterStartRewritesNoDocument) {
  for (const lintrel::Edition* edition : {&lintrel::basic::edition(), &lintrel::premium::edition()}) {
    testing_support::TempDir dir;
    start(dir, *edition);
    auto first = documents(dir.file("documents"));
    for (const char* made : {"globals.json", "profiles.json", "prefs.json", "scores.json"})
      EXPECT_TRUE(first.count(made)) << edition->programName << " " << made;
    start(dir, *edition);
    EXPECT_EQ(documents(dir.file("documents")), first) << edition->programName;
  }
}

}  // namespace
