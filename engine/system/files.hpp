#pragma once
#include <string>

namespace eng {

// Where the device keeps the player's files.
class Files {
 public:
  Files(std::string documentsDir, std::string tempDir, std::string settingsPath);

  const std::string& documentsDir() const { return documentsDir_; }
  const std::string& tempDir() const { return tempDir_; }
  const std::string& settingsPath() const { return settingsPath_; }
  std::string documentPath(const std::string& name) const { return documentsDir_ + "/" + name; }
  std::string tempPath(const std::string& name) const { return tempDir_ + "/" + name; }

  // Why the documents folder cannot keep the player's files, found when it was opened ("/x (the
  // documents folder) is not a folder: progress will not be saved"); empty when it can.
  const std::string& documentsProblem() const { return documentsProblem_; }
  // True for a file of that unusable folder: its failed writes were said once, in that line.
  bool inUnusableDocuments(const std::string& path) const;

  static std::string defaultDocumentsDir(const std::string& appName);
  static std::string defaultSettingsPath();

 private:
  std::string documentsDir_, tempDir_, settingsPath_;
  std::string documentsProblem_;
};

}  // namespace eng
