/*
 * Checks the client that reads a collection of documents over HTTP, using a server on this machine
 * whose handler records the path and keys it was sent. A test sets answer and status, calls
 * readNews() and examines the CloudAnswer that its callback received. The callback comes only
 * while the app is stepped, so readNews() steps until it has arrived. A refused or malformed
 * answer is Failed, while a client with no address is Unavailable.
 */
#include "engine/services/cloud_documents.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/services/services.hpp"
#include "engine/system/files.hpp"
#include "net_loopback.hpp"
#include "temp_device.hpp"

namespace {

using eng::CloudAnswer;
using nettest::stepUntil;

const std::string kApiKey = "a1bffb08c0beebc8e35418727932fc267e3d62d26239496ddbe7a2b8670d8ac0";
const std::string kSecretKey = "0f1ea523e31d01c0254141b42fe3715125d047544f0ceb58c39d1500dff5a33a";

struct CloudDocumentsTest : ::testing::Test {
  nettest::LoopbackServer server;
  // The second document has a number for its id and a fractional createdAt. Both are accepted, and
  // the id comes back as the text "2".
  std::string answer = R"([
    {"id": "n1", "createdAt": 1426082700, "body": {"news": [{"id": 7, "title": "Hello"}]}},
    {"id": 2, "createdAt": 1426082800.5, "body": {"news": []}}
  ])";
  int status = 200;
  std::string seenApiKey, seenSecretKey, seenPath;
  std::unique_ptr<enginetest::TempDevice> device;

  void SetUp() override {
    // The two captures are the database and the collection, joined by a slash in seenPath. The
    // pattern has one slash after store although the configured address ends in one, so the client
    // must not double it.
    server.http.Get(R"(/store/databases/([^/]+)/collections/([^/]+)/documents)",
                    [&](const httplib::Request& req, httplib::Response& res) {
                      // cpp-httplib runs this handler on a thread of its own; the tests read the
                      // seen fields only after the answer has come back to them.
                      seenApiKey = req.get_header_value("X-Api-Key");
                      seenSecretKey = req.get_header_value("X-Secret-Key");
                      seenPath = req.matches[1].str() + "/" + req.matches[2].str();
                      res.status = status;
                      res.set_content(answer, "application/json");
                    });
    server.start();
    // Made once the server is up, since the settings need its address. The file can be written
    // after the app exists because settings are read, once, when they are first needed.
    device = std::make_unique<enginetest::TempDevice>();
    // The address comes from the device's settings, as in play.
    std::ofstream(device->app->files().settingsPath()) << R"({"cloudDocumentsUrl": ")" << server.url("/store/")
                                                        << R"("})";
  }
  // Ends the client while the server, and the strings its handler writes to, still exist.
  void TearDown() override { device.reset(); }

  eng::CloudDocuments& cloud() { return device->app->services().cloudDocuments(); }

  CloudAnswer readNews() {
    // Empty means no answer yet, which differs from an answer that failed; stepUntil waits for
    // exactly that.
    std::optional<CloudAnswer> got;
    cloud().init(kApiKey, kSecretKey);
    cloud().readAll("bvzynPromos", "bvzynPromosNews", [&](const CloudAnswer& a) { got = a; });
    EXPECT_FALSE(got.has_value()) << "answers never come inside the call";
    EXPECT_TRUE(stepUntil(*device->app, [&] { return got.has_value(); }));
    return got.value_or(CloudAnswer{});
  }
};

TEST_F(CloudDocumentsTest, ReadsEveryDocumentOfTheCollectionWithTheKeysInHeaders) {
  CloudAnswer a = readNews();
  ASSERT_TRUE(a.ok()) << a.error;
  EXPECT_EQ(seenPath, "bvzynPromos/bvzynPromosNews");
  EXPECT_EQ(seenApiKey, kApiKey);
  EXPECT_EQ(seenSecretKey, kSecretKey);
  ASSERT_EQ(a.documents.size(), 2u);
  EXPECT_EQ(a.documents[0].id, "n1");
  EXPECT_EQ(a.documents[0].createdAt, 1426082700);
  EXPECT_EQ(a.documents[0].body["news"][0]["id"], 7) << "numbers stay numbers";
  EXPECT_EQ(a.documents[1].id, "2");
  EXPECT_TRUE(a.documents[1].body["news"].empty());
}

TEST_F(CloudDocumentsTest, AnEmptyCollectionIsAnAnswerWithNoDocuments) {
  answer = "[]";
  CloudAnswer a = readNews();
  EXPECT_TRUE(a.ok());
  EXPECT_TRUE(a.documents.empty());
}

TEST_F(CloudDocumentsTest, AFailingOrMalformedAnswerIsAFailureNeverACrash) {
  struct Case {
    int status;
    const char* body;
  };
  // The first row's body would be a valid empty collection, so the status alone must fail it. The
  // rows with status 200 break the shape instead: text that is not JSON, an object in place of the
  // array, elements that are not objects, a missing id, a missing createdAt, a time of 1e300, a
  // body that is text, a document cut short and no text at all.
  const Case cases[] = {
      {500, "[]"},
      {403, R"({"error": "bad key"})"},
      {200, "not json at all"},
      {200, R"({"documents": []})"},
      {200, "[1, 2]"},
      {200, R"([{"createdAt": 1, "body": {}}])"},
      {200, R"([{"id": "a", "body": {}}])"},
      {200, R"([{"id": "a", "createdAt": 1e300, "body": {}}])"},
      {200, R"([{"id": "a", "createdAt": 1, "body": "text"}])"},
      {200, R"([{"id": "a", "createdAt": 1, "body": {"news": [)"},
      {200, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // The handler reads both when the next request arrives, so they are set before readNews()
    // asks.
    status = c.status, answer = c.body;
    CloudAnswer a = readNews();
    EXPECT_EQ(a.status, CloudAnswer::Status::Failed);
    EXPECT_TRUE(a.documents.empty());
    EXPECT_FALSE(a.error.empty());
  }
  // The cases share one device, so its log holds the lines of the whole loop by now.
  EXPECT_FALSE(device->app->log().contains(kApiKey));
  EXPECT_FALSE(device->app->log().contains(kSecretKey));
}

TEST_F(CloudDocumentsTest, WithNoAddressTheGameIsOfflineQuietly) {
  device->app->services().localCloudDocuments().setAddress("");
  // Drops what was logged up to here, so the check at the end judges the read alone.
  device->app->log().clear();
  CloudAnswer a = readNews();
  EXPECT_EQ(a.status, CloudAnswer::Status::Unavailable);
  EXPECT_TRUE(device->app->log().lines().empty()) << "being offline is not an error";
}

TEST_F(CloudDocumentsTest, KeysTravelOnlyOverHttpsOrToThisMachine) {
  // Names under .invalid never resolve, so a failure alone would prove little; the log line shows
  // that the missing https was the reason.
  device->app->services().localCloudDocuments().setAddress("http://cloud.example.invalid");
  CloudAnswer a = readNews();
  EXPECT_EQ(a.status, CloudAnswer::Status::Failed);
  EXPECT_TRUE(device->app->log().contains("without https"));
  EXPECT_FALSE(device->app->log().contains(kSecretKey));
}

TEST_F(CloudDocumentsTest, AReadKeepsTheKeysInForceWhenItWasAsked) {
  std::optional<CloudAnswer> got;
  cloud().init(kApiKey, kSecretKey);
  cloud().readAll("KestraneGames", "OurGames", [&](const CloudAnswer& a) { got = a; });
  // New keys arrive after the read was asked for but before a step. The read has to take its keys
  // along when it is asked, not look them up when it is answered.
  cloud().init("other-api", "other-secret");
  ASSERT_TRUE(stepUntil(*device->app, [&] { return got.has_value(); }));
  EXPECT_EQ(seenPath, "KestraneGames/OurGames");
  EXPECT_EQ(seenSecretKey, kSecretKey);
}

}  // namespace
