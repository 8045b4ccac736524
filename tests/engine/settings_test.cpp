/*
 * Checks how settings are read from the device's JSON file: plain values come back as text, a
 * missing or unusable one gives the caller's default, and a file that does not parse is logged
 * without its values. The file is read once, when the Settings module is first asked for, so a
 * test has to write it before that. Tests that try several files take a fresh device for each.
 */
#include "engine/system/settings.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "temp_device.hpp"

namespace {

struct SettingsTest : ::testing::Test {
  enginetest::TempDevice device;
  void writeSettings(const std::string& text) { std::ofstream(device.app->files().settingsPath()) << text; }
};

TEST_F(SettingsTest, NamedValuesComeFromTheFileAndOthersFromTheirDefaults) {
  // The project id is larger than 32 bits can hold and has to come back digit for digit.
  writeSettings(R"({"pushAppKey": "0c1d2e3f-aaaa-bbbb-cccc-000011112222", "googleProjectId": 412345678901,
                   "verbose": true, "nested": {"x": 1}})");
  auto& settings = device.app->module<eng::Settings>();
  EXPECT_EQ(settings.get("pushAppKey"), "0c1d2e3f-aaaa-bbbb-cccc-000011112222");
  EXPECT_EQ(settings.get("googleProjectId"), "412345678901");
  EXPECT_EQ(settings.get("verbose"), "true");
  EXPECT_FALSE(settings.has("nested")) << "only plain values are settings";
  EXPECT_EQ(settings.get("cloudApiKey", "fallback"), "fallback");
  EXPECT_FALSE(settings.find("cloudApiKey").has_value());
}

TEST_F(SettingsTest, FileIsReadOnce) {
  writeSettings(R"({"facebookAppId": "first"})");
  auto& settings = device.app->module<eng::Settings>();
  // Written after the module was made but before its first get. The old value still counts, so the
  // reading happens when the module is made.
  writeSettings(R"({"facebookAppId": "second"})");
  EXPECT_EQ(settings.get("facebookAppId"), "first");
}

TEST_F(SettingsTest, MissingOrBrokenFileGivesTheDefaultsAndNoValueIsLogged) {
  // For the first text no file is written at all. The others are valid JSON that is not an object,
  // and a string cut short.
  for (const char* text : {"", "[1, 2]", "{\"cloudSecretKey\": \"abc"}) {
    SCOPED_TRACE(text);
    enginetest::TempDevice fresh;
    if (*text) std::ofstream(fresh.app->files().settingsPath()) << text;
    EXPECT_EQ(fresh.app->module<eng::Settings>().get("cloudSecretKey", "none"), "none");
  }
  // A good file this time: a secret that is read successfully must stay out of the log too.
  writeSettings(R"({"cloudSecretKey": "00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff"})");
  device.app->module<eng::Settings>().get("cloudSecretKey");
  EXPECT_FALSE(device.app->log().contains("00ff00ff"));
}

// Where a file that does not parse stopped, for the player to find the typo, and never its text.
TEST_F(SettingsTest, AFileThatDoesNotParseNamesWhereParsingStoppedAndNoValue) {
  struct Case {
    std::string text, where;
  };
  // Positions count from 1. In the first row the brace is byte 1, the key 2 to 17, colon and space
  // 18 and 19, the value 20 to 25 and the comma 26, so the brace that may not follow a comma is
  // byte 27. Where the text just ends, the position is one past its last byte: 100001 after 100000
  // brackets. The row with a zero byte gives its length, 25, because the string would otherwise
  // end before that byte.
  const std::vector<Case> cases = {
      {"{\"cloudSecretKey\": \"0ff0\",}", "byte 27 (line 1, column 27)"},
      {"x{}", "byte 1 (line 1, column 1)"},
      {"{\n\"cloudSecretKey\": \"0ff0\"\n\"alias\": 1}", "byte 34 (line 3, column 7)"},
      {std::string("{\"cloudSecretKey\": \"0ff\0\"}", 25), "byte 24 (line 1, column 24)"},
      {std::string(100000, '['), "byte 100001 (line 1, column 100001)"},
      {"{\n", "byte 3 (line 2, column 1)"},
      {"", "the file is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    enginetest::TempDevice fresh;
    // Binary mode keeps a newline one byte long on every platform; the expected positions depend
    // on it.
    std::ofstream(fresh.app->files().settingsPath(), std::ios::binary) << c.text;
    // In the first row the key and its value stand complete before the error, yet the default
    // comes back: a file that does not parse gives no values.
    EXPECT_EQ(fresh.app->module<eng::Settings>().get("cloudSecretKey", "none"), "none");
    const auto& lines = fresh.app->log().lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("settings file " + fresh.app->files().settingsPath() + " is not valid JSON: "),
              std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.where), std::string::npos) << lines[0];
    EXPECT_FALSE(fresh.app->log().contains("0ff")) << "a setting's text is never written to the log";
  }
}

// A file the game reads, although one of its values is of no use (a lone surrogate, a number past
// the double range), is no syntax error: its other values are taken and nothing says otherwise.
TEST_F(SettingsTest, AFileWithAValueNoReaderHoldsIsReadAndNotCalledInvalid) {
  for (const std::string text : {R"({"cloudSecretKey": "0ff0", "alias": "\ud800"})",
                                 R"({"cloudSecretKey": "0ff0", "scale": 1e400})"}) {
    SCOPED_TRACE(text);
    enginetest::TempDevice fresh;
    std::ofstream(fresh.app->files().settingsPath(), std::ios::binary) << text;
    EXPECT_EQ(fresh.app->module<eng::Settings>().get("cloudSecretKey", "none"), "0ff0");
    EXPECT_FALSE(fresh.app->log().contains("is not valid JSON"));
  }
}

}  // namespace
