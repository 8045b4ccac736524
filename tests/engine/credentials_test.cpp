/*
 * Checks the credential store against a real file on a temporary device: values read back, survive
 * a failed write and stay out of the log, and the file is kept to its owner. The fixture reaches
 * the file by its path, next to the store, to inspect or prepare it.
 */
#include "engine/system/credentials.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/system/json_document.hpp"
#include "temp_device.hpp"

namespace {

struct CredentialsTest : ::testing::Test {
  enginetest::TempDevice device;
  eng::Credentials& store() { return device.app->module<eng::Credentials>(); }
  std::string path() { return device.app->files().documentPath(eng::Credentials::kFileName); }
  unsigned mode() {
    struct stat st {};
    ::stat(path().c_str(), &st);
    // Keeps the permission bits and drops the file type, so the result compares directly with
    // 0600.
    return st.st_mode & 0777;
  }
};

TEST_F(CredentialsTest, StoredValuesReadBackAndOnlyTheOwnerCanReadTheFile) {
  EXPECT_FALSE(store().get("facebookAccessToken").has_value());
  ASSERT_TRUE(store().set("facebookAccessToken", "EAAB-secret-token"));
  EXPECT_EQ(store().get("facebookAccessToken"), "EAAB-secret-token");
  EXPECT_EQ(mode(), 0600u);
  ASSERT_TRUE(store().erase("facebookAccessToken"));
  EXPECT_FALSE(store().get("facebookAccessToken").has_value());
  EXPECT_FALSE(device.app->log().contains("EAAB-secret-token"));
}

TEST_F(CredentialsTest, AStoreLeftReadableByOthersIsClosedOnStart) {
  { std::ofstream(path()) << R"({"facebookAccessToken": "t"})"; }
  ::chmod(path().c_str(), 0644);
  // The file was written and opened to others before this first call for the store, which
  // therefore meets it as a leftover.
  EXPECT_EQ(store().get("facebookAccessToken"), "t");
  EXPECT_EQ(mode(), 0600u);
}

TEST_F(CredentialsTest, AFailedWriteKeepsTheOldValue) {
  ASSERT_TRUE(store().set("facebookAccessToken", "old"));
  device.app->module<eng::JsonDocuments>().failAt(eng::WriteStep::Rename);
  EXPECT_FALSE(store().set("facebookAccessToken", "new"));
  device.app->module<eng::JsonDocuments>().failAt(std::nullopt);
  EXPECT_EQ(store().get("facebookAccessToken"), "old");
}

}  // namespace
