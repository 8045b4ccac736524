// A document written again with the bytes and mode it already has is left as it is: no temporary
// file, no rename, no sync. Anything else is written as always.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"
#include "temp_device.hpp"

namespace {

ino_t inodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(JsonDocumentUnchanged, OnlyADocumentThatChangesIsWrittenAgain) {
  enginetest::TempDevice device;
  eng::JsonDocuments docs(*device.app);
  std::string path = device.app->files().documentPath("globals.json");
  ASSERT_TRUE(docs.write(path, {{"launches", 1}}));
  ino_t first = inodeOf(path);
  ASSERT_NE(first, 0u);
  // Each real write renames a new file over the old one: the inode tells whether one happened.
  EXPECT_TRUE(docs.write(path, {{"launches", 1}}));
  EXPECT_EQ(inodeOf(path), first);
  EXPECT_TRUE(docs.write(path, {{"launches", 2}}));
  ino_t second = inodeOf(path);
  EXPECT_NE(second, first);
  EXPECT_TRUE(docs.write(path, {{"launches", 2}}, 0600));  // the same bytes under another mode
  EXPECT_NE(inodeOf(path), second);
  EXPECT_EQ(docs.read(path), (nlohmann::json{{"launches", 2}}));
  // A test that makes writes fail still sees them fail, unchanged bytes or not.
  docs.failAt(eng::WriteStep::Sync);
  EXPECT_FALSE(docs.write(path, {{"launches", 2}}, 0600));
}

}  // namespace
