#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/core/log.hpp"
#include "engine/net/match_client.hpp"
#include "support/test_app.hpp"
#include "support/wait_for.hpp"

namespace {

std::vector<std::string> settingLines(eng::App& app) {
  std::vector<std::string> found;
  for (const std::string& line : app.log().lines())
    if (line.find("matchServer") != std::string::npos) found.push_back(line);
  return found;
}

// Whoever sets up the match server learns from the log which setting is read, from which file, and
// which address was tried; the game itself only shows its own alert.
TEST(MatchServerSetting, TheLogNamesTheSettingTheFileAndTheAddressTried) {
  struct Case {
    const char* name;
    std::optional<std::string> settings;  // the settings file's text; none: no file
    std::string logged;                    // besides the setting's name and the file
  };
  const Case cases[] = {
      {"no settings file", std::nullopt, "is not in the settings file"},
      {"setting missing", R"({"other": "x"})", "is not in the settings file"},
      {"not host:port", R"({"matchServer": "127.0.0.1"})", "is \"127.0.0.1\", not host:port"},
      {"nothing listens", R"({"matchServer": "127.0.0.1:1"})", "could not reach 127.0.0.1:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    eng::App app{testing_support::testConfig(dir)};
    if (c.settings) std::ofstream(dir.file("settings.json")) << *c.settings;
    eng::MatchClient client(app);
    std::optional<int> status;
    client.post("/lintrel/login", "{}", "", [&](const eng::MatchHttpAnswer& a) { status = a.status; });
    ASSERT_TRUE(testing_support::waitFor(
        {&app}, [](eng::App& a) { a.step(); }, [&] { return status.has_value(); }, std::chrono::seconds(15)));
    EXPECT_EQ(*status, 0);
    const std::vector<std::string> lines = settingLines(app);
    ASSERT_EQ(lines.size(), 1u) << "one line, written once";
    const std::string& line = lines.front();
    EXPECT_NE(line.find("\"matchServer\""), std::string::npos) << line;
    EXPECT_NE(line.find(dir.file("settings.json")), std::string::npos) << line;
    EXPECT_NE(line.find(c.logged), std::string::npos) << line;

    // A second request says nothing new.
    status.reset();
    client.post("/lintrel/login", "{}", "", [&](const eng::MatchHttpAnswer& a) { status = a.status; });
    ASSERT_TRUE(testing_support::waitFor(
        {&app}, [](eng::App& a) { a.step(); }, [&] { return status.has_value(); }, std::chrono::seconds(15)));
    EXPECT_EQ(settingLines(app).size(), 1u);
  }
}

}  // namespace
