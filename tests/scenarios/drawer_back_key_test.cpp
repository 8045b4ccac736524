// The side drawer in the real game, driven as a player would: the drawer's own entry for the menu and
// the device's back key, on the menu, each shut the drawer, and its button opens it again.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/run_program.hpp"
#include "support/test_app.hpp"

namespace {

// Where the menu's drawer button stands in a dump: 26 with the drawer shut, 376 with it open.
float drawerButtonLeft(const std::string& dumpPath) {
  std::ifstream in(dumpPath);
  auto dump = nlohmann::json::parse(in, nullptr, false);
  if (dump.is_discarded()) return -1;
  for (const auto& o : dump["objects"])
    if (o.value("image", "") == "assets/themes/material/top_menu.png") return o["bounds"][0].get<float>();
  return -1;
}

TEST(DrawerBackKey, OnTheMenuTheMenuEntryAndTheBackKeyShutTheDrawerAndItsButtonStillOpensIt) {
  testing_support::TempDir dir;
  testing_support::writeFile(dir.file("script.txt"),
                             "wait 1500\n"
                             "tap 66 61\nwait 700\ndump open\n"
                             "tap 164 49\nwait 900\nexpect-scene menu\ndump entry\n"
                             "tap 66 61\nwait 700\ndump reopened\n"
                             "key back\nwait 700\nexpect-scene menu\ndump back\n"
                             "tap 66 61\nwait 700\ndump again\n");
  auto r = testing_support::runProgram(std::string(LINTREL_BUILD_DIR) + "/lintrel --headless --documents " +
                                       dir.file("docs") + " --seed 7 --clock 1767225600 --script " +
                                       dir.file("script.txt") + " --out " + dir.file("out"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_FLOAT_EQ(drawerButtonLeft(dir.file("out/open.json")), 376);
  EXPECT_FLOAT_EQ(drawerButtonLeft(dir.file("out/entry.json")), 26);
  EXPECT_FLOAT_EQ(drawerButtonLeft(dir.file("out/reopened.json")), 376);
  EXPECT_FLOAT_EQ(drawerButtonLeft(dir.file("out/back.json")), 26);
  EXPECT_FLOAT_EQ(drawerButtonLeft(dir.file("out/again.json")), 376);
}

}  // namespace
