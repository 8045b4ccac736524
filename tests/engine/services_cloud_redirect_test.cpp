// The cloud store's keys go to the configured host only: a redirect, to another host or to plain
// http, never carries them on.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <optional>

#include "engine/services/cloud_documents.hpp"
#include "engine/services/services.hpp"
#include "engine/system/files.hpp"
#include "net_loopback.hpp"
#include "temp_device.hpp"

namespace {

TEST(CloudRedirect, AStoreThatRedirectsGetsAFailureAndTheKeysStayHome) {
  nettest::LoopbackServer elsewhere;
  // Atomic because cpp-httplib runs the handler on a thread of its own, apart from the test that
  // reads the count.
  std::atomic<int> reached{0};
  std::string seenKey;
  elsewhere.http.Get(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
    // Both headers are joined, so either key arriving here would show.
    seenKey = req.get_header_value("X-Api-Key") + req.get_header_value("X-Secret-Key");
    ++reached;
    // An empty array is a valid answer, so a client that followed the redirect would report
    // success and fail the check of ok() below.
    res.set_content("[]", "application/json");
  });
  // Started before the store, whose handler needs this server's address to redirect to.
  elsewhere.start();
  nettest::LoopbackServer store;
  store.http.Get(R"(/.*)", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(elsewhere.url("/grab"), 302);
  });
  store.start();

  enginetest::TempDevice device;
  std::ofstream(device.app->files().settingsPath()) << R"({"cloudDocumentsUrl": ")" << store.url("/store") << R"("})";
  auto& cloud = device.app->services().cloudDocuments();
  cloud.init("api-key-1234", "secret-key-5678");
  std::optional<eng::CloudAnswer> got;
  cloud.readAll("bvzynPromos", "bvzynPromosNews", [&](const eng::CloudAnswer& a) { got = a; });
  ASSERT_TRUE(nettest::stepUntil(*device.app, [&] { return got.has_value(); }));
  EXPECT_FALSE(got->ok());
  EXPECT_EQ(reached, 0) << "the redirect was followed";
  EXPECT_EQ(seenKey, "");
}

}  // namespace
