#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/app.hpp"

namespace testing_support {

// A fresh documents folder per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("lintrel-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string str() const { return path_.string(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The configuration every engine and game test starts from: assets from the build folder, a fixed
// clock and seed, no log echo.
inline eng::AppConfig testConfig(const TempDir& dir, eng::BackendKind backend = eng::BackendKind::None) {
  eng::AppConfig c;
  c.documentsDir = dir.file("documents");
  c.settingsPath = dir.file("settings.json");
  c.assetRoot = LINTREL_BUILD_DIR;
  c.seed = 12345;
  c.clockStart = 1767225600;  // 2026-01-01 00:00:00 UTC
  c.backend = backend;
  c.echoLog = false;
  return c;
}

}  // namespace testing_support
