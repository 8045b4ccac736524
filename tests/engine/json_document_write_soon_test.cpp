// Documents kept with writeSoon: the writes of one frame become one, made after that frame was
// drawn, or at once when the app is suspended, exits or the helper goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/system/device.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"
#include "temp_device.hpp"

namespace {

// A helper of the test's own, with its outcomes counted through the two callbacks. The device
// comes first so that the app exists when docs and path are built from it, and is still there when
// docs is destroyed. The callbacks capture this, so a Counted must stay where it was built.
struct Counted {
  enginetest::TempDevice device;
  std::unique_ptr<eng::JsonDocuments> docs = std::make_unique<eng::JsonDocuments>(*device.app);
  std::string path = device.app->files().documentPath("push-service.json");
  int writes = 0;
  std::vector<std::string> failed;
  Counted() {
    docs->onWritten = [this](const std::string&) { ++writes; };
    docs->onWriteFailed = [this](const std::string& name) { failed.push_back(name); };
  }
  bool onDisk() const { return std::filesystem::exists(path); }
};

TEST(JsonDocumentWriteSoon, TheWritesOfAFrameBecomeOneAfterThatFrame) {
  Counted c;
  c.docs->writeSoon(c.path, {{"started", true}});
  c.docs->writeSoon(c.path, {{"started", true}, {"autoRegister", false}});
  EXPECT_EQ(c.docs->read(c.path), (nlohmann::json{{"started", true}, {"autoRegister", false}})) << "read sees it at once";
  c.device.app->step();
  EXPECT_FALSE(c.onDisk()) << "not before the frame it came in was drawn";
  c.device.app->step();
  EXPECT_EQ(c.writes, 1);
  // The count is checked before the helper goes, as its end could write too. A fresh helper then
  // has no kept value to answer from, so its read shows what reached the disk.
  c.docs.reset();
  EXPECT_EQ(eng::JsonDocuments(*c.device.app).read(c.path), (nlohmann::json{{"started", true}, {"autoRegister", false}}));
}

TEST(JsonDocumentWriteSoon, AWriteOfTheSameDocumentCarriesItAndDropsTheKeptOne) {
  Counted c;
  c.docs->writeSoon(c.path, {{"tags", 1}});
  ASSERT_TRUE(c.docs->write(c.path, {{"tags", 2}}));
  // Gives a kept write time to come out. Had {"tags": 1} not been dropped, it would make a second
  // write and put the older value back.
  c.device.app->advanceMs(200);
  EXPECT_EQ(c.writes, 1);
  EXPECT_EQ(c.docs->read(c.path), (nlohmann::json{{"tags", 2}}));
}

TEST(JsonDocumentWriteSoon, SuspendExitAndTheHelpersEndWriteAtOnce) {
  enum class End { Suspend, Exit, Destroyed };
  for (End end : {End::Suspend, End::Exit, End::Destroyed}) {
    SCOPED_TRACE(static_cast<int>(end));
    Counted c;
    c.docs->writeSoon(c.path, {{"registered", true}});
    if (end == End::Suspend) c.device.app->device().raise(eng::AppEvent::Suspend);
    if (end == End::Exit) c.device.app->device().raise(eng::AppEvent::Exit);
    if (end == End::Destroyed) c.docs.reset();
    // No step was taken since writeSoon, so the one write must come from the event or the
    // destructor itself.
    EXPECT_EQ(c.writes, 1);
    // In the Destroyed round docs is null, and the first half of the condition keeps it from being
    // dereferenced.
    EXPECT_FALSE(c.docs && c.docs->hasPendingWrites());
  }
}

TEST(JsonDocumentWriteSoon, AFailedKeptWriteIsReportedLikeAnyOther) {
  Counted c;
  c.docs->failAt(eng::WriteStep::Sync);
  c.docs->writeSoon(c.path, {{"registered", true}});
  // The injected failure surfaces here and not at writeSoon, which only keeps the document. The
  // callback gets the file name without its folder.
  EXPECT_FALSE(c.docs->flush());
  EXPECT_EQ(c.failed, std::vector<std::string>{"push-service.json"});
  EXPECT_FALSE(c.onDisk());
}

}  // namespace
