#include "engine/system/files.hpp"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace eng {

namespace fs = std::filesystem;

namespace {
std::string home() {
  const char* h = std::getenv("HOME");
  return h && *h ? h : "/tmp";
}
std::string xdg(const char* var, const char* fallback) {
  const char* v = std::getenv(var);
  return v && *v ? std::string(v) : home() + "/" + fallback;
}

// Whether a file can be made in the folder, tried the way a document is written (a temporary file
// beside it): permissions, a read-only disk and the like all show.
std::string cannotWriteIn(const std::string& folder) {
  std::string probe = folder + "/.lintrel-probe.XXXXXX";
  int fd = ::mkstemp(probe.data());
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return "";
}

// Why the folder cannot keep documents, in one line for the player; empty when it can.
std::string folderProblem(const std::string& folder) {
  const std::string named = folder + " (the documents folder)", consequence = ": progress will not be saved";
  std::error_code ec;
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) return named + " is not a folder" + consequence;
  fs::create_directories(folder, ec);
  if (ec) return named + " could not be made (" + ec.message() + ")" + consequence;
  if (std::string why = cannotWriteIn(folder); !why.empty())
    return named + " cannot be written to (" + why + ")" + consequence;
  return "";
}
}  // namespace

Files::Files(std::string documentsDir, std::string tempDir, std::string settingsPath)
    : documentsDir_(std::move(documentsDir)), tempDir_(std::move(tempDir)), settingsPath_(std::move(settingsPath)) {
  documentsProblem_ = folderProblem(documentsDir_);
  std::error_code ec;
  fs::create_directories(tempDir_, ec);
}

bool Files::inUnusableDocuments(const std::string& path) const {
  if (documentsProblem_.empty() || path.rfind(documentsDir_, 0) != 0) return false;
  return documentsDir_.ends_with('/') || path.size() == documentsDir_.size() || path[documentsDir_.size()] == '/';
}

std::string Files::defaultDocumentsDir(const std::string& appName) {
  return xdg("XDG_DATA_HOME", ".local/share") + "/" + appName;
}

std::string Files::defaultSettingsPath() { return xdg("XDG_CONFIG_HOME", ".config") + "/lintrel/settings.json"; }

}  // namespace eng
