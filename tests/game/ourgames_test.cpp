// The maker's games page against a real HTTP server on loopback that stands in for the cloud
// document store and the icons' host.
#include <gtest/gtest.h>

#include "tests/game/sidescreens_device.hpp"

namespace {

using nlohmann::json;
using sidetest::SideDevice;

// The two keys differ, so a key sent in the other's header shows up when seenKeys is compared.
const std::string kApiKey = "a1bffb08c0beebc8e35418727932fc267e3d62d26239496ddbe7a2b8670d8ac0";
const std::string kSecretKey = "0f908adbc91d1969a15b3cc635a141b0004624e741f45d9b8fddeacc13e0f141";

// Every game names the same shipped picture as its fallback, whatever its title. A tile showing
// the Tessly picture is therefore one whose own icon did not arrive.
json game(const std::string& title, const std::string& package, const std::string& iconUrl = "") {
  return {{"title", title},
          {"playPackageName", package},
          {"noNetworkIcon", "assets/other/ourgames_tessly.png"},
          {"description", title + " is a fine puzzle game."},
          {"iconUrl", iconUrl},
          {"appStoreId", "900000001"}};
}

// The list lies in the document's body under "ourGames". createdAt is the same for every document,
// so only the position in the answer can tell two of them apart.
json documentOf(const json& games, const std::string& id = "doc1") {
  return {{"id", id}, {"createdAt", 1426082700}, {"body", {{"ourGames", games}}}};
}

class OurGamesTest : public ::testing::Test {
 protected:
  // Takes the edition so that a derived fixture can run the same server and helpers with another
  // one.
  explicit OurGamesTest(const lintrel::Edition& edition = lintrel::basic::edition()) : device(edition) {}

  void SetUp() override {
    // Handlers run on the server's threads while the test runs on its own, so the counters and
    // answers they share are used under the mutex. Both routes are in place before the server
    // starts.
    server.http.Get(R"(/store/databases/([^/]+)/collections/([^/]+)/documents)",
                    [this](const httplib::Request& req, httplib::Response& res) {
                      // This request's own number, taken under the lock and kept in a local,
                      // because storeRequests may have moved on by the time the answer is written.
                      int n;
                      {
                        std::lock_guard<std::mutex> lock(mutex);
                        n = ++storeRequests;
                        seenPath = req.matches[1].str() + "/" + req.matches[2].str();
                        seenKeys = req.get_header_value("X-Api-Key") + "|" + req.get_header_value("X-Secret-Key");
                      }
                      // Waits without holding the mutex. Otherwise a held first request would also
                      // block the second one, and requests() on the test's thread.
                      if (n == 1 && holdFirstAnswer) holdFirst.waitOpen();
                      std::lock_guard<std::mutex> lock(mutex);
                      res.status = storeStatus;
                      // Only the very first request gets firstAnswer; later ones get answer.
                      // serve() makes the two equal, and the test about a late answer sets them
                      // apart.
                      res.set_content(n == 1 ? firstAnswer : answer, "application/json");
                    });
    server.http.Get(R"(/icons/(\w+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string name = req.matches[1].str();
      // The gates are looked up without the mutex, so a test fills the map before it opens the
      // page. A name with no gate is answered at once.
      if (auto gate = iconGates.find(name); gate != iconGates.end()) gate->second->waitOpen();
      // The start of the name picks the answer: "missingB" gives a 404, "brokenC" a 200 whose
      // bytes are no picture, and other names such as "goodA" a real PNG from the game's assets.
      if (name.rfind("missing", 0) == 0) {
        res.status = 404;
        return;
      }
      if (name.rfind("broken", 0) == 0) {
        res.set_content("this is not a picture", "image/png");
        return;
      }
      std::ifstream in(device.app().assetPath("assets/other/ourgames_brimwork.png"), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      res.set_content(bytes.str(), "image/png");
    });
    server.start();
    device.writeSettings({{"cloudDocumentsUrl", server.url("/store")},
                          {"gamesCloudApiKey", kApiKey},
                          {"gamesCloudSecretKey", kSecretKey}});
  }
  void TearDown() override {
    // A handler still waiting at a gate would keep its server thread busy for good. This also runs
    // after a failed ASSERT, when a test never got as far as opening its gates.
    holdFirst.open();
    for (auto& [name, gate] : iconGates) gate->open();
  }

  // May be called again between two visits; the next request then gets the new documents.
  void serve(const json& documents) {
    std::lock_guard<std::mutex> lock(mutex);
    answer = documents.dump();
    firstAnswer = answer;
  }
  std::string icon(const std::string& name) { return server.url("/icons/" + name + ".png"); }

  // Opens the page and waits for the list and every icon.
  lintrel::OurGamesScene& open() {
    device.show("ourgames");
    // EXPECT and not ASSERT, because a fatal check can only stand in a function that returns
    // nothing.
    EXPECT_TRUE(device.settle());
    return device.ourgames();
  }
  std::vector<std::string> titles(lintrel::OurGamesScene& page) {
    std::vector<std::string> t;
    for (auto& tile : page.tiles()) t.push_back(tile.entry.title);
    return t;
  }
  int requests() {
    std::lock_guard<std::mutex> lock(mutex);
    return storeRequests;
  }

  // The server outlives the device, whose open connections it would otherwise wait for.
  nettest::LoopbackServer server;
  SideDevice device;
  std::mutex mutex;
  int storeRequests = 0;
  std::string seenPath, seenKeys;
  int storeStatus = 200;
  // An empty array is a valid answer that holds no documents, so a test that serves nothing gets
  // the built-in list.
  std::string answer = "[]", firstAnswer = "[]";
  bool holdFirstAnswer = false;
  nettest::Gate holdFirst;
  std::map<std::string, std::unique_ptr<nettest::Gate>> iconGates;
};

TEST_F(OurGamesTest, FiveOtherGamesMakeTwoPagesThatNextAndPrevTurn) {
  json games = json::array();
  // "Kestrel Run" has a space, which does not belong in a package name, so the title starting with
  // K gets "kestrel" and the others use their title.
  for (const char* t : {"Quarrow", "Tessly", "Brimwork", "Folden", "Kestrel Run"})
    games.push_back(game(t, std::string("com.kestrane.") + (t[0] == 'K' ? "kestrel" : t)));
  serve(json::array({documentOf(games)}));
  auto& page = open();
  EXPECT_EQ(seenPath, "KestraneGames/OurGames");
  EXPECT_EQ(seenKeys, kApiKey + "|" + kSecretKey);
  EXPECT_TRUE(device.driver().hasText("Kestrane Games"));

  // A page holds four tiles, so five games split into 4 and 1.
  ASSERT_EQ(page.pages().size(), 2u);
  EXPECT_EQ(page.pages()[0]->numChildren(), 4u);
  EXPECT_EQ(page.pages()[1]->numChildren(), 1u);
  // currentPage() counts from 1 while pages() is indexed from 0: page 1 is pages()[0].
  EXPECT_EQ(page.currentPage(), 1);
  EXPECT_FALSE(page.pages()[1]->visible);
  EXPECT_FLOAT_EQ(page.pages()[1]->alpha, 0.f);
  EXPECT_TRUE(page.nextButton()->isEnabled());
  EXPECT_FALSE(page.prevButton()->isEnabled());
  EXPECT_FLOAT_EQ(page.prevButton()->alpha, 0.3f);
  // Slot 0 on top, the others under it.
  for (std::size_t i = 1; i < 4; ++i)
    EXPECT_GT(page.tiles()[i].group->contentBounds().yMin, page.tiles()[i - 1].group->contentBounds().yMax);

  device.tapButton(*page.nextButton());
  EXPECT_EQ(page.currentPage(), 2);
  EXPECT_TRUE(page.pages()[1]->visible);
  EXPECT_FALSE(page.pages()[0]->visible);
  // On the last page the two buttons swap roles: next is now the disabled one at 0.3 alpha.
  EXPECT_FALSE(page.nextButton()->isEnabled());
  EXPECT_FLOAT_EQ(page.nextButton()->alpha, 0.3f);
  EXPECT_TRUE(page.prevButton()->isEnabled());

  device.tapButton(*page.prevButton());
  EXPECT_EQ(page.currentPage(), 1);
  EXPECT_TRUE(page.pages()[0]->visible);
}

TEST_F(OurGamesTest, OnlyTheLastDocumentCountsAndTheRunningEditionNeverShows) {
  serve(json::array({documentOf(json::array({game("Old", "com.kestrane.old")}), "first"),
                     documentOf(json::array({game("Quarrow", "com.kestrane.quarrow"),
                                             game("Lintrel", "com.lintrel.game"), game("Tessly", "com.kestrane.tessly")}),
                                "second")}));
  auto& page = open();
  // "Old" is in the first document and is ignored, although both have the same createdAt. Of the
  // last document's three games, the one with the running edition's package is left out.
  EXPECT_EQ(titles(page), (std::vector<std::string>{"Quarrow", "Tessly"}));
  EXPECT_FALSE(page.nextButton()->isEnabled());
}

struct FallbackCase {
  const char* name;
  int status;
  std::string body;
};

// GoogleTest finds this through the argument's namespace and prints the case by its name instead
// of dumping its contents.
void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class OurGamesFallback : public OurGamesTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(OurGamesFallback, AnUnreadableCloudShowsTheBuiltInListWithItsShippedIcons) {
  // Set without the lock, which works because the page is not open yet and no request can be under
  // way.
  storeStatus = GetParam().status;
  answer = firstAnswer = GetParam().body;
  auto& page = open();
  // The basic edition's list leads with the Pro edition and leaves itself out. Four entries fill
  // exactly one page, so neither button is enabled.
  EXPECT_EQ(titles(page), (std::vector<std::string>{"Lintrel Pro", "Quarrow", "Tessly", "Brimwork"}));
  EXPECT_EQ(page.pages().size(), 1u);
  EXPECT_FALSE(page.nextButton()->isEnabled());
  EXPECT_FALSE(page.prevButton()->isEnabled());
  for (auto& tile : page.tiles()) {
    ASSERT_TRUE(tile.icon) << tile.entry.title;
    EXPECT_EQ(tile.iconPath, tile.entry.noNetworkIcon);
  }
}

// The cases go from a failing status, through a body that is not JSON and an empty list of
// documents, to documents whose "ourGames" is missing or is a string. The names become part of the
// test names, where GoogleTest takes no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Answers, OurGamesFallback,
    ::testing::Values(FallbackCase{"errorStatus", 500, "[]"}, FallbackCase{"notJson", 200, "<html>"},
                      FallbackCase{"noDocuments", 200, "[]"},
                      FallbackCase{"noListInTheDocument", 200,
                                   json::array({{{"id", "d"}, {"createdAt", 1}, {"body", {{"games", 1}}}}}).dump()},
                      FallbackCase{"listIsNotAnArray", 200,
                                   json::array({{{"id", "d"}, {"createdAt", 1}, {"body", {{"ourGames", "x"}}}}}).dump()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OurGamesTest, WithNoStoreConfiguredTheBuiltInListShowsWithoutAnError) {
  // Written after SetUp and before the page is shown: a key is there, but no store address.
  device.writeSettings({{"gamesCloudApiKey", kApiKey}});
  device.show("ourgames");
  device.wait(200);
  auto& page = device.ourgames();
  EXPECT_EQ(titles(page), (std::vector<std::string>{"Lintrel Pro", "Quarrow", "Tessly", "Brimwork"}));
  for (auto& tile : page.tiles()) {
    ASSERT_TRUE(tile.icon) << tile.entry.title;
    EXPECT_EQ(tile.iconPath, tile.entry.noNetworkIcon);
  }
  EXPECT_TRUE(device.driver().hasText("Quarrow"));
  EXPECT_FALSE(page.nextButton()->isEnabled());
  EXPECT_FALSE(page.prevButton()->isEnabled());
  EXPECT_EQ(device.app().alerts().count(), 0u);
  // Without an address the page must not even try: the server, though running, has seen no
  // request.
  EXPECT_EQ(requests(), 0);
}

// `--documents docs`: the downloaded icon lies under a relative folder and must still show.
TEST_F(OurGamesTest, ADownloadedIconShowsWithARelativeDocumentsFolder) {
  serve(json::array({documentOf(json::array({game("Quarrow", "com.kestrane.quarrow", icon("goodA"))}))}));
  testing_support::TempDir work;
  const auto before = std::filesystem::current_path();
  // The working directory belongs to the whole process. "docs" is a relative path, so the
  // directory is switched before the device that uses it is built.
  std::filesystem::current_path(work.str());
  {
    SideDevice relative(lintrel::basic::edition(), {.documentsDir = "docs"});
    relative.writeSettings({{"cloudDocumentsUrl", server.url("/store")},
                            {"gamesCloudApiKey", kApiKey},
                            {"gamesCloudSecretKey", kSecretKey}});
    relative.show("ourgames");
    EXPECT_TRUE(relative.settle());
    auto& page = relative.ourgames();
    ASSERT_EQ(page.tiles().size(), 1u);
    const auto& tile = page.tiles()[0];
    ASSERT_TRUE(tile.icon);
    // The shipped picture would show in any folder, so the test first makes sure that the tile has
    // the downloaded one.
    EXPECT_NE(tile.iconPath, tile.entry.noNetworkIcon);
    EXPECT_TRUE(std::filesystem::path(tile.iconPath).is_absolute()) << tile.iconPath;
    // A width above zero means that the display really found and read the file under that path.
    EXPECT_GT(relative.app().display().imageSize(tile.iconPath).x, 0);
  }
  std::filesystem::current_path(before);
}

TEST_F(OurGamesTest, HostileEntriesAreDroppedOrDisarmedAndNothingLandsOutsideTheTempFolder) {
  // Five entries, of which the plain string and the one with a number for a title are dropped. The
  // other three keep their titles but lose whatever address or path is not accepted.
  json games = json::array({
      "not an object",
      {{"title", 12}, {"description", "x"}},
      game("../../escape", "com.kestrane.escape", icon("good1")),
      {{"title", "Sneaky"},
       {"description", "Points at the system's files."},
       {"noNetworkIcon", "../../../etc/passwd"},
       {"iconUrl", "file:///etc/passwd"},
       {"playPackageName", "com.kestrane.x&evil=1"},
       {"appStoreId", "javascript:alert(1)"}},
      game("Plain http", "com.kestrane.plain", "http://icons.kestrane.example/plain.png"),
  });
  serve(json::array({documentOf(games)}));
  auto& page = open();
  ASSERT_EQ(titles(page), (std::vector<std::string>{"../../escape", "Sneaky", "Plain http"}));
  // The title names no file: icons go by their address.
  EXPECT_EQ(page.tiles()[0].iconPath,
            device.app().files().tempPath(lintrel::OurGamesScene::iconFileName(icon("good1"))));
  // Had the title been used as a file name, "../../escape" would have put the picture two folders
  // above the temp folder.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(device.app().files().tempDir()) / "../../escape.png"));
  EXPECT_EQ(page.tiles()[1].iconPath, lintrel::S_ourGamesPlaceholderIcon);
  EXPECT_EQ(page.tiles()[2].iconPath, "assets/other/ourgames_tessly.png");  // never fetched over plain http

  // A tile without a store page for this platform opens nothing.
  device.tapCentre(*page.tiles()[1].icon);
  // Its package name holds an "&" and its App Store id is not a number, so there is no store page
  // to open.
  EXPECT_TRUE(device.opened().empty());
}

TEST_F(OurGamesTest, IconsArriveInAnyOrderAndEachFillsOnlyItsOwnTile) {
  json games = json::array();
  const std::vector<std::string> names{"goodA", "missingB", "brokenC", "goodD", "goodE"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Every icon gets a closed gate before the page opens, so the test alone decides in which
    // order the answers leave.
    iconGates[names[i]] = std::make_unique<nettest::Gate>();
    games.push_back(game("Game " + std::to_string(i + 1), "com.kestrane.g" + std::to_string(i + 1), icon(names[i])));
  }
  serve(json::array({documentOf(games)}));
  device.show("ourgames");
  // The tiles come with the list, before any icon. open() would not do here, as it waits for the
  // icons too.
  ASSERT_TRUE(nettest::stepUntil(device.app(), [&] { return device.ourgames().tiles().size() == 5; }));
  auto& page = device.ourgames();
  for (auto& tile : page.tiles()) EXPECT_FALSE(tile.icon) << "no icon until its download ends";

  // Last first; the hidden second page's icon is fetched too.
  for (std::size_t n = names.size(); n-- > 0;) {
    // n runs 4, 3, 2, 1, 0, because the loop tests n before lowering it, and an unsigned n never
    // goes below zero inside the body.
    iconGates[names[n]]->open();
    // The failed downloads also end with an icon, namely the game's shipped picture, so this wait
    // works for "missingB" and "brokenC" as well.
    ASSERT_TRUE(nettest::stepUntil(device.app(), [&] { return page.tiles()[n].icon != nullptr; })) << n;
    // The tiles below n still have their gates closed. An icon there would mean that an answer was
    // put on the wrong tile.
    for (std::size_t other = 0; other < n; ++other) EXPECT_FALSE(page.tiles()[other].icon) << other;
  }
  auto saved = [&](std::size_t n) {
    return device.app().files().tempPath(lintrel::OurGamesScene::iconFileName(icon(names[n])));
  };
  EXPECT_EQ(page.tiles()[0].iconPath, saved(0));
  EXPECT_EQ(page.tiles()[1].iconPath, "assets/other/ourgames_tessly.png");  // 404
  EXPECT_EQ(page.tiles()[2].iconPath, "assets/other/ourgames_tessly.png");  // no picture in the answer
  EXPECT_EQ(page.tiles()[3].iconPath, saved(3));
  EXPECT_EQ(page.tiles()[4].iconPath, saved(4));
}

TEST(OurGamesIconFiles, EachAddressHasItsOwnPlainFileName) {
  using lintrel::OurGamesScene;
  // The name depends on the address alone: the same address gives the same name again, and another
  // address gives another. Without a slash or backslash it cannot lead out of the folder it is put
  // in.
  const std::string a = OurGamesScene::iconFileName("https://cdn.kestrane.example/a.png");
  EXPECT_EQ(a, OurGamesScene::iconFileName("https://cdn.kestrane.example/a.png"));
  EXPECT_NE(a, OurGamesScene::iconFileName("https://cdn.kestrane.example/b.png"));
  EXPECT_EQ(a.rfind("ourgames_icon_", 0), 0u);
  EXPECT_EQ(a.find_first_of("/\\"), std::string::npos);
}

TEST_F(OurGamesTest, ATapOpensTheStorePageOnceAndLogsIt) {
  serve(json::array({documentOf(json::array({game("Quarrow", "com.kestrane.quarrow")}))}));
  // The platform decides which store is opened; on Android the address is built from the game's
  // package name.
  device.posePlatform("Android");
  auto& page = open();
  auto& tile = page.tiles()[0];
  device.tapCentre(*tile.icon);
  ASSERT_EQ(device.opened().size(), 1u);
  EXPECT_EQ(device.opened()[0], "https://play.google.com/store/apps/details?id=com.kestrane.quarrow");
  // The title on the tile is a second place to tap. It opens the same page again, so two pages and
  // two events are counted in all.
  ASSERT_TRUE(device.driver().tapText("Quarrow")) << device.driver().error();
  EXPECT_EQ(device.opened().size(), 2u);
  auto events = device.analyticsEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Opening Quarrow"), 2);
}

TEST_F(OurGamesTest, BackGoesToTheMenuAndTheNextVisitReadsTheCloudAgain) {
  serve(json::array({documentOf(json::array({game("Quarrow", "com.kestrane.quarrow")}))}));
  open();
  device.tapButton(*device.ourgames().backButton());
  device.wait(300);
  EXPECT_EQ(device.app().scenes().current()->key(), "menu");
  EXPECT_EQ(device.drawer().drawerGroup(), nullptr);

  // The server's list changes between the visits, so "Tessly" can show only if the page asked
  // again and did not keep its old tiles.
  serve(json::array({documentOf(json::array({game("Tessly", "com.kestrane.tessly")}))}));
  auto& again = open();
  EXPECT_EQ(requests(), 2);
  EXPECT_EQ(titles(again), (std::vector<std::string>{"Tessly"}));
}

TEST_F(OurGamesTest, AnAnswerThatComesAfterThePageWasLeftIsDropped) {
  holdFirstAnswer = true;
  {
    // The braces release the mutex before the page is shown. requests() below locks it on this
    // same thread, which a std::mutex does not allow while it is still held.
    std::lock_guard<std::mutex> lock(mutex);
    firstAnswer = json::array({documentOf(json::array({game("Stale", "com.kestrane.stale")}))}).dump();
    answer = json::array({documentOf(json::array({game("Fresh", "com.kestrane.fresh")}))}).dump();
  }
  device.show("ourgames");
  // Leaves only once the server has counted the first request, so the one that is held surely
  // belongs to the first visit.
  ASSERT_TRUE(nettest::stepUntil(device.app(), [&] { return requests() == 1; }));
  device.leaveToMenu();
  device.show("ourgames");
  // The second request is not held, so "Fresh" shows while the first is still waiting.
  ASSERT_TRUE(nettest::stepUntil(device.app(), [&] { return !device.ourgames().tiles().empty(); }));
  holdFirst.open();
  // Gives the late answer time to arrive; only then does an unchanged list show that it was
  // dropped.
  ASSERT_TRUE(device.settle());
  EXPECT_EQ(titles(device.ourgames()), (std::vector<std::string>{"Fresh"}));
}

class OurGamesProTest : public OurGamesTest {
 protected:
  // Only the edition differs; the server, the settings and the helpers are those of the base
  // fixture.
  OurGamesProTest() : OurGamesTest(lintrel::premium::edition()) {}
};

TEST_F(OurGamesProTest, TheProEditionsBuiltInListLeavesOutItselfAndShowsTheFreeEdition) {
  // A failing status brings up the built-in list, the one that depends on the edition: "Lintrel"
  // now stands where the basic edition shows "Lintrel Pro".
  storeStatus = 503;
  auto& page = open();
  EXPECT_EQ(titles(page), (std::vector<std::string>{"Lintrel", "Quarrow", "Tessly", "Brimwork"}));
}

}  // namespace
