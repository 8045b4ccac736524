/*
 * Runs the engine's HTTP client against a real server on the loopback address. The server answers
 * on its own threads, while the client's callbacks arrive on the test's thread as the app is
 * stepped, so a test sends a request and then steps until its callback has filled an optional. A
 * gate holds back the answers of one route, which lets a test decide what is still under way when
 * it times out, finishes another download or destroys the app.
 */
#include "engine/net/http.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/services/services.hpp"
#include "engine/system/files.hpp"
#include "net_loopback.hpp"
#include "temp_device.hpp"

namespace {

using eng::HttpError;
using eng::HttpResponse;
using nettest::stepUntil;

std::string readFile(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

struct HttpTest : ::testing::Test {
  nettest::LoopbackServer server;
  nettest::Gate gate;
  // Atomic because the handler adds to it on a server thread while a test reads it. Only /hello
  // counts.
  std::atomic<int> served{0};
  enginetest::TempDevice device;  // goes first, closing its connections, so the server stops at once

  void SetUp() override {
    server.http.Get("/hello", [&](const httplib::Request& req, httplib::Response& res) {
      res.set_content("hi " + req.get_header_value("X-Api-Key"), "text/plain");
      ++served;
    });
    server.http.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body, "application/json");
    });
    server.http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("gone", "text/plain");
    });
    server.http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, 'x'), "text/plain");
    });
    server.http.Get("/held", [&](const httplib::Request&, httplib::Response& res) {
      gate.waitOpen();
      res.set_content("at last", "text/plain");
    });
    server.start();
  }
  // Lets a handler still waiting in /held finish; otherwise stopping the server would have to wait
  // until the gate gives up after five seconds.
  void TearDown() override { gate.open(); }

  eng::Http& http() { return device.app->services().http(); }

  // Sends and steps until the answer is in.
  HttpResponse fetch(eng::HttpRequest request) {
    std::optional<HttpResponse> got;
    http().send(std::move(request), [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(stepUntil(*device.app, [&] { return got.has_value(); })) << "no answer came";
    // If no answer came, the expectation above has already failed the test, and a default response
    // lets the caller go on without reading an empty optional.
    return got.value_or(HttpResponse{});
  }
  eng::HttpRequest request(const std::string& url) {
    eng::HttpRequest r;
    r.url = url;
    return r;
  }
};

TEST_F(HttpTest, GetAnswersOnTheFrameThreadAtAStepNeverInsideTheCall) {
  std::optional<HttpResponse> got;
  std::thread::id answeredOn;
  http().get(server.url("/hello"), [&](const HttpResponse& r) {
    got = r;
    answeredOn = std::this_thread::get_id();
  }, {{"X-Api-Key", "key-1"}});
  // No step has run yet, so even a very quick answer must still be waiting, and the request counts
  // as pending.
  EXPECT_FALSE(got.has_value());
  EXPECT_EQ(http().pending(), 1u);
  ASSERT_TRUE(stepUntil(*device.app, [&] { return got.has_value(); }));
  EXPECT_TRUE(got->ok());
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, "hi key-1");
  // The callback noted its thread; it has to be this one, which called step, and not a thread of
  // the transfer.
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
  EXPECT_EQ(http().pending(), 0u);
}

TEST_F(HttpTest, PostCarriesItsBody) {
  eng::HttpRequest r = request(server.url("/echo"));
  r.method = "POST";
  r.body = R"({"score": 12345})";
  HttpResponse got = fetch(r);
  EXPECT_TRUE(got.ok());
  EXPECT_EQ(got.body, R"({"score": 12345})");
}

TEST_F(HttpTest, FailuresSayWhatWentWrong) {
  nettest::LoopbackServer closed;  // bound and stopped: its port refuses connections
  closed.start();
  std::string refusing = closed.url("/hello");
  closed.stop();

  struct Case {
    const char* name;
    std::string url;
    std::string method;
    std::int64_t timeoutMs;
    std::size_t maxBytes;
    HttpError expected;
    int status;
  };
  // Limits are chosen to be crossed by a wide margin: 300 ms against a gate that holds for up to
  // five seconds, and 100 bytes against a body of 4096. The other rows get 20 seconds and 1 << 20
  // bytes, so neither limit hides the error they are about.
  const Case cases[] = {
      {"status", server.url("/missing"), "GET", 20000, 1 << 20, HttpError::Status, 404},
      {"refused", refusing, "GET", 20000, 1 << 20, HttpError::Network, 0},
      {"timeout", server.url("/held"), "GET", 300, 1 << 20, HttpError::Timeout, 0},
      {"too large", server.url("/big"), "GET", 20000, 100, HttpError::TooLarge, 0},
      {"file scheme", "file:///etc/passwd", "GET", 20000, 1 << 20, HttpError::BadRequest, 0},
      {"ftp scheme", "ftp://127.0.0.1/x", "GET", 20000, 1 << 20, HttpError::BadRequest, 0},
      {"no host", "http:///path", "GET", 20000, 1 << 20, HttpError::BadRequest, 0},
      {"unknown method", server.url("/hello"), "DELETE", 20000, 1 << 20, HttpError::BadRequest, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::HttpRequest r = request(c.url);
    r.method = c.method, r.timeoutMs = c.timeoutMs, r.maxBytes = c.maxBytes;
    HttpResponse got = fetch(r);
    EXPECT_FALSE(got.ok());
    EXPECT_EQ(got.error, c.expected) << eng::httpErrorName(got.error) << ": " << got.message;
    // A zero in the table means the status is not checked, since those requests end without a
    // usable answer from the server.
    if (c.status) {
      EXPECT_EQ(got.status, c.status);
    }
    EXPECT_FALSE(got.message.empty());
  }
}

TEST_F(HttpTest, TwoDownloadsCompleteInTheOrderTheServerAnswers) {
  std::vector<std::string> order;
  std::optional<HttpResponse> first, second;
  http().download(server.url("/held"), "first.txt", [&](const HttpResponse& r) {
    first = r;
    order.push_back("first");
  });
  http().download(server.url("/hello"), "second.txt", [&](const HttpResponse& r) {
    second = r;
    order.push_back("second");
  });
  // The second download was asked for later but is not held, so it must finish while the first
  // waits. One slow answer may not block the others.
  ASSERT_TRUE(stepUntil(*device.app, [&] { return second.has_value(); }));
  EXPECT_FALSE(first.has_value()) << "the first is still held by the server";
  gate.open();
  ASSERT_TRUE(stepUntil(*device.app, [&] { return first.has_value(); }));

  EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
  const auto& files = device.app->files();
  EXPECT_TRUE(first->ok());
  EXPECT_EQ(first->file, files.tempPath("first.txt"));
  EXPECT_EQ(readFile(files.tempPath("first.txt")), "at last");
  // No X-Api-Key header was sent, so the route adds nothing after "hi ".
  EXPECT_EQ(readFile(second->file), "hi ");
  EXPECT_TRUE(first->body.empty()) << "a download's answer goes to its file only";
}

TEST_F(HttpTest, AFailedDownloadLeavesNoPartAndKeepsTheEarlierFile) {
  std::string path = device.app->files().tempPath("icon.png");
  // An ofstream creates no folders, so the temporary folder has to exist before the earlier
  // picture is put there.
  std::filesystem::create_directories(device.app->files().tempDir());
  std::ofstream(path) << "earlier picture";
  std::optional<HttpResponse> got;
  http().download(server.url("/missing"), "icon.png", [&](const HttpResponse& r) { got = r; });
  ASSERT_TRUE(stepUntil(*device.app, [&] { return got.has_value(); }));
  EXPECT_EQ(got->error, HttpError::Status);
  // A failed download names no file, though one from before still lies under that name. A caller
  // can't mistake the old picture for a new one.
  EXPECT_TRUE(got->file.empty());
  EXPECT_EQ(readFile(path), "earlier picture");
  // Looks through the whole folder because a partly written download could have been left under
  // another name.
  for (auto& entry : std::filesystem::directory_iterator(device.app->files().tempDir()))
    EXPECT_EQ(entry.path().filename(), "icon.png") << "nothing else is left in the temporary folder";
}

TEST_F(HttpTest, DownloadNamesStayInsideTheTemporaryFolder) {
  for (const char* name : {"../escaped.txt", "sub/dir.txt", "", ".."}) {
    SCOPED_TRACE(name);
    std::optional<HttpResponse> got;
    http().download(server.url("/hello"), name, [&](const HttpResponse& r) { got = r; });
    // A refused name is reported through the callback at a step, like a network failure, so
    // callers need only one way of handling errors.
    ASSERT_TRUE(stepUntil(*device.app, [&] { return got.has_value(); }));
    EXPECT_EQ(got->error, HttpError::BadRequest);
  }
  EXPECT_FALSE(std::filesystem::exists(device.dir / "documents" / "escaped.txt"));
  // Every name was tried with /hello, the route that counts, so zero shows the name is checked
  // before anything is sent.
  EXPECT_EQ(served.load(), 0) << "no request went out";
}

TEST_F(HttpTest, ACancelledRequestNeverCallsBack) {
  bool cancelledCalled = false;
  std::optional<HttpResponse> other;
  auto id = http().get(server.url("/hello"), [&](const HttpResponse&) { cancelledCalled = true; });
  http().cancel(id);
  // A second request to the same route, sent after the cancel, serves as a clock: once it is
  // answered, the cancelled one has had about as long to arrive.
  http().get(server.url("/hello"), [&](const HttpResponse& r) { other = r; });
  ASSERT_TRUE(stepUntil(*device.app, [&] { return other.has_value(); }));
  // Further steps give a late answer to the cancelled request its chance to call back.
  for (int i = 0; i < 10; ++i) device.app->step();
  EXPECT_FALSE(cancelledCalled);
  EXPECT_EQ(http().pending(), 0u);
}

TEST_F(HttpTest, AnAppThatGoesAwayDropsItsRequestsWithoutCallingBack) {
  bool called = false;
  http().get(server.url("/held"), [&](const HttpResponse&) { called = true; });
  http().download(server.url("/held"), "late.txt", [&](const HttpResponse&) { called = true; });
  device.app->step();
  // Copied now, because the files object can't be asked once the app is gone.
  std::string temp = device.app->files().tempDir();
  // The gate is still shut, so neither request can have its answer. A destructor that waited for
  // them would stall until the gate gives up.
  device.app.reset();  // must not wait for the server nor crash
  gate.open();
  EXPECT_FALSE(called);
  EXPECT_FALSE(std::filesystem::exists(temp + "/late.txt"));
}

TEST_F(HttpTest, LogLinesCarryNoHeaderAndNoQuery) {
  eng::HttpRequest r = request(server.url("/missing?token=abcdef123"));
  r.headers = {{"X-Secret-Key", "00ff00ff00ff00ff"}};
  fetch(r);
  // Checked first, so that the two absences below are about a failure that really was logged. The
  // address in the line ends before the question mark.
  EXPECT_TRUE(device.app->log().contains("GET " + server.url("/missing") + " failed"));
  EXPECT_FALSE(device.app->log().contains("abcdef123"));
  EXPECT_FALSE(device.app->log().contains("00ff00ff"));
}

}  // namespace
