#include "engine/system/settings.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_device.hpp"

namespace {

struct SettingsTest : ::testing::Test {
  enginetest::TempDevice device;
  void writeSettings(const std::string& text) { std::ofstream(device.app->files().settingsPath()) << text; }
};

TEST_F(SettingsTest, NamedValuesComeFromTheFileAndOthersFromTheirDefaults) {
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
  writeSettings(R"({"facebookAppId": "second"})");
  EXPECT_EQ(settings.get("facebookAppId"), "first");
}

TEST_F(SettingsTest, MissingOrBrokenFileGivesTheDefaultsAndNoValueIsLogged) {
  for (const char* text : {"", "[1, 2]", "{\"cloudSecretKey\": \"abc"}) {
    SCOPED_TRACE(text);
    enginetest::TempDevice fresh;
    if (*text) std::ofstream(fresh.app->files().settingsPath()) << text;
    EXPECT_EQ(fresh.app->module<eng::Settings>().get("cloudSecretKey", "none"), "none");
  }
  writeSettings(R"({"cloudSecretKey": "00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff"})");
  device.app->module<eng::Settings>().get("cloudSecretKey");
  EXPECT_FALSE(device.app->log().contains("00ff00ff"));
}

}  // namespace
