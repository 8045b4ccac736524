// The news feed against a real HTTP server on loopback that stands in for the cloud document store.
#include "game/libraries/promos/promos.hpp"

#include <fstream>
#include <sstream>

#include "engine/net_loopback.hpp"
#include "engine/services/cloud_documents.hpp"
#include "engine/services/services.hpp"
#include "tests/game/libraries/test_device.hpp"

namespace {

using nlohmann::json;

// The two values differ, so keys sent in each other's header would fail the comparison.
const std::string kApiKey = "4f334511772dfbe08effadac9da79e34a6a6cc45cd23c11d8afe1fe322217436";
const std::string kSecretKey = "d5e180b18d51257c015c34839a6cab8ed106c7410c5f4ae5858634c81c176e87";

// Without an action the three link fields are left out and the target is ignored. With an action
// an empty target is still written, which the tests of dropped links rely on.
json item(json id, const std::string& title, const std::string& action = "", const std::string& target = "") {
  json i = {{"id", id}, {"title", title}, {"text", title + " text"}};
  if (!action.empty()) i["action"] = action, i["target"] = target, i["linkText"] = "Read more";
  return i;
}

// One stored document whose body holds the news list (a vector: a braced list of one element
// would make a json of that element alone).
std::string storeAnswer(const std::vector<json>& news) {
  json body = {{"news", json(news)}};
  return json::array({{{"id", "doc1"}, {"createdAt", 1426082700}, {"body", body}}}).dump();
}

struct PromosTest : ::testing::Test {
  // The device is built from the edition, so a derived fixture that needs other settings has to
  // hand them over here; they can't be changed in SetUp.
  explicit PromosTest(const lintrel::Edition& edition = lintrel::basic::edition()) : device(edition) {}

  void SetUp() override {
    // Any database and collection name matches, so a wrong path is still answered and shows up in
    // seenPath instead of as a failed request.
    server.http.Get(R"(/store/databases/([^/]+)/collections/([^/]+)/documents)",
                    [this](const httplib::Request& req, httplib::Response& res) {
                      // The handler runs on a thread of the server, so the counter is guarded here
                      // and in requestCount(). The tests set status and answer between fetches,
                      // not while a request is under way.
                      std::lock_guard<std::mutex> lock(seenMutex);
                      ++requests;
                      seenPath = req.matches[1].str() + "/" + req.matches[2].str();
                      seenApiKey = req.get_header_value("X-Api-Key");
                      seenSecretKey = req.get_header_value("X-Secret-Key");
                      res.status = status;
                      res.set_content(answer, "application/json");
                    });
    // The route is registered before the server starts, and the settings are written after that
    // because they contain its address.
    server.start();
    // The address and the keys are device settings, read on first use.
    std::ofstream(app().files().settingsPath())
        << json{{"cloudDocumentsUrl", server.url("/store")}, {"cloudApiKey", kApiKey}, {"cloudSecretKey", kSecretKey}}
               .dump();
  }

  eng::App& app() { return *device.app; }
  lintrel::Promos& promos() { return app().module<lintrel::Promos>(); }
  json globalsOnDisk() { return device.onDisk("globals.json"); }
  void putGlobals(const json& doc) { device.putOnDisk("globals.json", doc); }
  int requestCount() {
    std::lock_guard<std::mutex> lock(seenMutex);
    return requests;
  }

  // One fetch, stepped until its answer has been taken in.
  void fetch() {
    // Waiting for a rise over the count taken beforehand lets a test fetch several times. A
    // timeout marks the test as failed, but ASSERT_TRUE leaves just this helper, so the caller's
    // next checks still run.
    int before = promos().answers();
    promos().checkForNews();
    ASSERT_TRUE(nettest::stepUntil(app(), [&] { return promos().answers() > before; }));
  }
  void serve(const std::vector<json>& news) { answer = storeAnswer(news); }
  // Picks out the stored fields of the pending item. With no usable globals, or none of the six
  // keys, the result is an empty object, which the tests read as "nothing pending".
  json pending() {
    json g = globalsOnDisk();
    json p = json::object();
    for (const char* key : {"newsCurrentId", "newsCurrentTitle", "newsCurrentText", "newsCurrentAction",
                            "newsCurrentTarget", "newsCurrentLinkText"})
      if (g.is_object() && g.contains(key)) p[key] = g[key];
    return p;
  }
  bool logMentions(const std::string& fragment) { return app().log().contains(fragment); }

  // The server outlives the device, whose connections it would otherwise wait for.
  nettest::LoopbackServer server;
  gametest::TestDevice device;
  std::mutex seenMutex;
  int requests = 0;
  std::string seenPath, seenApiKey, seenSecretKey;
  int status = 200;
  // Number and text ids are mixed on purpose, so the default run also covers both kinds in
  // newsSeen.
  std::string answer = storeAnswer({item(7, "Seven"), item("b", "Bee"), item(3, "Three")});
};

TEST_F(PromosTest, NothingIsFetchedUntilTheIntroductoryMatchIsPlayedOrSkipped) {
  // A missing flag, false, and the text "true" must all count as not played; only the boolean true
  // opens the feed.
  for (json doc : {json::object(), json{{"playedIntro", false}}, json{{"playedIntro", "true"}}}) {
    putGlobals(doc);
    promos().initPromos();
    app().advanceMs(200);
  }
  // Checked on both sides: the client began no fetch, and the server saw no request.
  EXPECT_EQ(promos().fetches(), 0);
  EXPECT_EQ(requestCount(), 0);

  putGlobals({{"playedIntro", true}});
  promos().initPromos();
  ASSERT_TRUE(nettest::stepUntil(app(), [&] { return promos().answers() == 1; }));
  EXPECT_EQ(requestCount(), 1);
  EXPECT_EQ(seenPath, "bvzynPromos/bvzynPromosNews");
}

TEST_F(PromosTest, TheFirstUnseenItemBecomesPendingWithAllItsFields) {
  putGlobals({{"playedIntro", true}});
  serve({item(7, "Seven", "blog", "https://news.example.com/seven")});
  fetch();
  EXPECT_EQ(pending(), (json{{"newsCurrentId", 7},
                             {"newsCurrentTitle", "Seven"},
                             {"newsCurrentText", "Seven text"},
                             {"newsCurrentAction", "blog"},
                             {"newsCurrentTarget", "https://news.example.com/seven"},
                             {"newsCurrentLinkText", "Read more"}}));
  // Storing the item must add to the globals, not replace the document, so the flag written before
  // the fetch is still there.
  EXPECT_TRUE(globalsOnDisk()["playedIntro"].get<bool>());

  // Overwrites the whole document, which also drops the pending item. With 7 seen, the first
  // unseen of 7, "b" and 3 is "b". The intro flag is gone too, but fetch() calls checkForNews()
  // directly and not through initPromos(), where the flag is tested above.
  putGlobals({{"newsSeen", {7}}});
  serve({item(7, "Seven"), item("b", "Bee"), item(3, "Three")});
  fetch();
  EXPECT_EQ(pending()["newsCurrentId"], "b");
  EXPECT_FALSE(pending().contains("newsCurrentAction")) << "a field the item lacks leaves its key absent";
}

TEST_F(PromosTest, TakingTheItemConsumesItAndTheNextFetchStoresTheNextOne) {
  fetch();
  // Taking the item returns its fields, removes them from the globals and adds its id to newsSeen.
  // A second call therefore finds nothing until another fetch has stored an item.
  std::optional<json> taken = promos().getCurrentNews();
  ASSERT_TRUE(taken);
  EXPECT_EQ(*taken, (json{{"newsCurrentId", 7}, {"newsCurrentTitle", "Seven"}, {"newsCurrentText", "Seven text"}}));
  EXPECT_EQ(pending(), json::object());
  EXPECT_EQ(globalsOnDisk()["newsSeen"], json::array({7}));
  EXPECT_FALSE(promos().getCurrentNews()) << "taken at most once";

  fetch();
  EXPECT_EQ(pending()["newsCurrentId"], "b");
  ASSERT_TRUE(promos().getCurrentNews());
  fetch();
  EXPECT_EQ(pending()["newsCurrentId"], 3);
  ASSERT_TRUE(promos().getCurrentNews());
  // The ids are kept in the order they were taken and with their JSON types, which the exact
  // comparison of ids depends on.
  EXPECT_EQ(globalsOnDisk()["newsSeen"], json::array({7, "b", 3}));

  // Everything seen: nothing becomes pending, and an item stored meanwhile stays as it is.
  json doc = globalsOnDisk();
  // This id is in neither newsSeen nor the served list, so it can survive only if a fetch that
  // finds nothing new leaves the pending fields alone.
  doc["newsCurrentId"] = "earlier";
  doc["newsCurrentTitle"] = "Earlier";
  putGlobals(doc);
  fetch();
  EXPECT_EQ(pending(), (json{{"newsCurrentId", "earlier"}, {"newsCurrentTitle", "Earlier"}}));
}

TEST_F(PromosTest, IdsCompareExactlyAndARepeatedIdIsShownOnce) {
  putGlobals({{"newsSeen", {"7"}}});
  serve({item(7, "Number seven")});
  fetch();
  EXPECT_EQ(pending()["newsCurrentTitle"], "Number seven") << "the text \"7\" is another id than the number 7";

  putGlobals({{"newsSeen", json::array()}});
  // Taking "First" marks id 1 as seen, and that also rules out "Again", so the next fetch goes on
  // to id 2.
  serve({item(1, "First"), item(1, "Again"), item(2, "Second")});
  fetch();
  ASSERT_TRUE(promos().getCurrentNews());
  fetch();
  EXPECT_EQ(pending()["newsCurrentTitle"], "Second");
}

TEST_F(PromosTest, TheLastDocumentOfTheCollectionIsTheNews) {
  answer = json::array({{{"id", "old"}, {"createdAt", 1}, {"body", {{"news", {item(1, "Old")}}}}},
                        {{"id", "new"}, {"createdAt", 2}, {"body", {{"news", {item(2, "New")}}}}}})
               .dump();
  fetch();
  EXPECT_EQ(pending()["newsCurrentTitle"], "New");
}

TEST_F(PromosTest, TheKeysGoInTheHeadersAndNeverIntoTheLog) {
  fetch();
  EXPECT_EQ(seenApiKey, kApiKey);
  EXPECT_EQ(seenSecretKey, kSecretKey);
  // The second fetch fails on purpose, so that the lines logged for an error are searched for the
  // keys as well.
  status = 500;
  fetch();
  for (const std::string& line : app().log().lines()) {
    EXPECT_EQ(line.find(kApiKey), std::string::npos) << line;
    EXPECT_EQ(line.find(kSecretKey), std::string::npos) << line;
  }
}

TEST_F(PromosTest, AFailingOrEmptyAnswerLeavesTheGlobalsAsTheyWere) {
  // Holds both a pending item and a seen id, so a failed fetch that cleared or replaced either
  // would show.
  const json before = {{"playedIntro", true},
                       {"newsSeen", {7}},
                       {"newsCurrentId", "kept"},
                       {"newsCurrentTitle", "Kept"}};
  struct Case {
    const char* what;
    int status;
    std::string body;
  };
  // The first case carries a well-formed body with the unseen id 9, so the status alone must rule
  // it out. The cases with status 200 fail later, at the parsing, the document, or the list
  // itself.
  const std::vector<Case> cases{
      {"a server error", 500, storeAnswer({item(9, "Nine")})},
      {"a refused request", 403, "{}"},
      {"an answer that is not JSON", 200, "<html>"},
      {"an empty collection", 200, "[]"},
      {"a document without news", 200, R"([{"id": "d", "createdAt": 1, "body": {"other": []}}])"},
      {"news that is not a list", 200, R"([{"id": "d", "createdAt": 1, "body": {"news": {"id": 9}}}])"},
      {"an empty list", 200, storeAnswer({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    putGlobals(before);
    std::ifstream in(device.path("globals.json"));
    // The raw bytes are compared rather than the parsed JSON, so a rewrite that merely changes the
    // layout counts as a change too.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    status = c.status;
    answer = c.body;
    fetch();
    std::ifstream after(device.path("globals.json"));
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), bytes);
  }
  // The log is not cleared between the cases, so this asks that at least one of them left the
  // message.
  EXPECT_TRUE(logMentions("has no list of news"));
}

TEST_F(PromosTest, OfflineThereIsNoRequestAndNoChange) {
  app().services().localCloudDocuments().setAddress("");
  putGlobals({{"playedIntro", true}});
  // fetch() waits for answers() to rise, so an offline check still has to count as answered
  // although no request goes out; otherwise the wait would time out.
  fetch();
  EXPECT_EQ(requestCount(), 0);
  EXPECT_EQ(pending(), json::object());
}

// A malformed item is passed over (the next one may become pending); an item whose link leads
// anywhere news may not lead is kept without its link.
TEST_F(PromosTest, MalformedItemsAreRefusedAndHostileLinksDropped) {
  const json fallback = item(100, "Fallback");
  // Each entry breaks one rule for an id, title, text or link text, or is no object at all. The id
  // of 65 characters and the long title and text are there for the length limits.
  const std::vector<std::pair<const char*, json>> refused{
      {"no id", {{"title", "No id"}}},
      {"an id that is an object", {{"id", json::object()}, {"title", "Object"}}},
      {"an empty id", {{"id", ""}}},
      {"an overlong id", {{"id", std::string(65, 'x')}}},
      {"an id with a line break", {{"id", "a\nb"}}},
      {"a title that is a number", {{"id", 1}, {"title", 5}}},
      {"a text that is a list", {{"id", 1}, {"text", {"a"}}}},
      {"a huge text", {{"id", 1}, {"text", std::string(100000, 'w')}}},
      {"a huge title", {{"id", 1}, {"title", std::string(500, 't')}}},
      {"a link text that is an object", {{"id", 1}, {"linkText", json::object()}}},
      {"an item that is a text", "just text"},
  };
  for (auto& [what, bad] : refused) {
    SCOPED_TRACE(what);
    putGlobals({{"playedIntro", true}});
    // Cleared for each case, so the message found below can't come from an earlier one.
    app().log().clear();
    serve({bad, fallback});
    fetch();
    EXPECT_EQ(pending()["newsCurrentId"], 100);
    // The 1 is the item's place in the list, counted from one, not its id: the case without an id
    // expects the same message.
    EXPECT_TRUE(logMentions("news: item 1 refused")) << what;
  }

  // A scene must be one that news may open, so a board such as "playexpert" is refused although it
  // is named like a scene. A blog link needs https, a host and no spaces. In the address with an
  // @, the part before it is user information and the real host follows it.
  const std::vector<std::pair<std::string, std::string>> linkless{
      {"scene", "playexpert"},        // a board
      {"scene", "no.such.screen"},
      {"scene", "../menu"},
      {"blog", "http://news.example.com/plain"},
      {"blog", "javascript:alert(1)"},
      {"blog", "file:///etc/passwd"},
      {"blog", "https://trusted.example.com@evil.example/"},
      {"blog", "https://news.example.com/a b"},
      {"blog", "https://"},
      {"blog", ""},
      {"scene", ""},
  };
  for (auto& [action, target] : linkless) {
    SCOPED_TRACE(action + " " + target);
    putGlobals({{"playedIntro", true}});
    serve({item(5, "Linkless", action, target)});
    fetch();
    // Title and text survive, while action, target and link text go together, so no "Read more" is
    // left without a destination.
    EXPECT_EQ(pending(), (json{{"newsCurrentId", 5}, {"newsCurrentTitle", "Linkless"}, {"newsCurrentText", "Linkless text"}}));
  }

  for (auto [action, target] : {std::pair{"scene", "scores"}, std::pair{"scene", "virarivi.newsandtips"},
                                std::pair{"blog", "https://news.example.com/tips?page=2"}}) {
    SCOPED_TRACE(target);
    putGlobals({{"playedIntro", true}});
    serve({item(6, "Linked", action, target)});
    fetch();
    EXPECT_EQ(pending()["newsCurrentTarget"], target);
    EXPECT_EQ(pending()["newsCurrentLinkText"], "Read more");
  }
}

TEST_F(PromosTest, ANewPendingItemLeavesNothingOfTheOldOne) {
  serve({item(1, "Linked", "scene", "scores")});
  fetch();
  // Item 1 was never taken, so this fetch replaces a pending item. As the new one has nothing but
  // an id, the five other fields must be removed, not just overwritten.
  serve({{{"id", 2}}});
  fetch();
  EXPECT_EQ(pending(), (json{{"newsCurrentId", 2}}));
}

struct PromosTestModeTest : PromosTest {
  // Static because it runs while the argument for the base constructor is made, before any part of
  // the fixture exists.
  static lintrel::Edition testBuild() {
    lintrel::Edition e = lintrel::basic::edition();
    e.settings.testMode = true;
    return e;
  }
  PromosTestModeTest() : PromosTest(testBuild()) {}
};

TEST_F(PromosTestModeTest, TheTestBuildReadsTheTestCollection) {
  fetch();
  EXPECT_EQ(seenPath, "bvzynPromos/bvzynPromosNewsTest");
}

}  // namespace
