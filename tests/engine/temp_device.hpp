#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/app.hpp"
#include "engine/system/files.hpp"

namespace enginetest {

// An App whose documents and settings live in a fresh folder of its own, with the device clock fixed
// at 03/11/2015 14:05 UTC and following the frame clock.
struct TempDevice {
  static constexpr std::int64_t kClockStart = 1426082700;
  std::filesystem::path dir;
  std::unique_ptr<eng::App> app;

  explicit TempDevice(const std::string& appName = "lintrel") {
    auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("lintrel-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name() + "-" +
           std::to_string(++made()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    eng::AppConfig config;
    config.appName = appName;
    config.documentsDir = (dir / "documents").string();
    config.settingsPath = (dir / "settings.json").string();
    config.clockStart = kClockStart;
    config.audio = false;
    config.echoLog = false;
    app = std::make_unique<eng::App>(config);
  }
  // Devices made so far in this test program: two devices of one test never share a folder.
  static int& made() {
    static int n = 0;
    return n;
  }

  ~TempDevice() {
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace enginetest
