#include "engine/system/files.hpp"

#include <cstdlib>
#include <filesystem>

namespace eng {

namespace {
std::string home() {
  const char* h = std::getenv("HOME");
  return h && *h ? h : "/tmp";
}
std::string xdg(const char* var, const char* fallback) {
  const char* v = std::getenv(var);
  return v && *v ? std::string(v) : home() + "/" + fallback;
}
}  // namespace

Files::Files(std::string documentsDir, std::string tempDir, std::string settingsPath)
    : documentsDir_(std::move(documentsDir)), tempDir_(std::move(tempDir)), settingsPath_(std::move(settingsPath)) {
  std::error_code ec;
  std::filesystem::create_directories(documentsDir_, ec);
  std::filesystem::create_directories(tempDir_, ec);
}

std::string Files::defaultDocumentsDir(const std::string& appName) {
  return xdg("XDG_DATA_HOME", ".local/share") + "/" + appName;
}

std::string Files::defaultSettingsPath() { return xdg("XDG_CONFIG_HOME", ".config") + "/lintrel/settings.json"; }

}  // namespace eng
