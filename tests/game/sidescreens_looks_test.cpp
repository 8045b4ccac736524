// Pictures of the Credits screen and the maker's games page as the player sees them. The shots go
// to $LINTREL_SHOT_DIR when it is set (to look at them), else to the test's own folder.
#include <gtest/gtest.h>

#include "tests/game/sidescreens_device.hpp"

namespace {

using nlohmann::json;
using sidetest::SideDevice;

// Shared edges count as inside, so an object that touches the border of the screen passes.
bool inside(const eng::Bounds& inner, const eng::Bounds& outer) {
  return inner.xMin >= outer.xMin && inner.xMax <= outer.xMax && inner.yMin >= outer.yMin && inner.yMax <= outer.yMax;
}

TEST(SideScreensLooks, CreditsPagesStayOnScreen) {
  SideDevice device;
  // Has to come before the screen is shown, as the settings must be in place before anything reads
  // one.
  device.writeSettings({{"facebookPageId", "lintrelgame"}});
  device.show("kredits");
  eng::Bounds screen{0, 0, 800, 1280};
  // Pages are numbered from 1. Each is checked line by line before its picture is taken, and a
  // failure prints the line's text.
  for (int page = 1; page <= 3; ++page) {
    device.kredits().showPage(page);
    device.wait(50);
    for (auto& line : device.kredits().lines()) EXPECT_TRUE(inside(line->contentBounds(), screen)) << line->text();
    device.shoot("kredits_page" + std::to_string(page));
  }
}

// Serves the games list and its icons from a local server, so the page makes real requests without
// leaving the machine.
class OurGamesLooks : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler reads status and answer when the request arrives, not when it is registered. A
    // test can therefore set them after SetUp, as long as it does so before showing the page.
    server.http.Get(R"(/store/databases/KestraneGames/collections/OurGames/documents)",
                    [this](const httplib::Request&, httplib::Response& res) {
                      res.status = status;
                      res.set_content(answer, "application/json");
                    });
    server.http.Get(R"(/icons/(\w+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
      std::ifstream in(device.app().assetPath("assets/other/ourgames_" + req.matches[1].str() + ".png"),
                       std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      // A file that cannot be opened leaves the buffer empty, so an icon name without a picture is
      // answered with 404, and the page has to cope with a missing icon.
      if (bytes.str().empty()) res.status = 404;
      else res.set_content(bytes.str(), "image/png");
    });
    server.start();
    device.writeSettings({{"cloudDocumentsUrl", server.url("/store")}});
  }

  // Declared before the device, so it is destroyed after it: the server outlives the device that
  // sends it requests.
  nettest::LoopbackServer server;
  SideDevice device;
  int status = 200;
  std::string answer = "[]";
};

TEST_F(OurGamesLooks, ACloudListOfFiveOnTwoPages) {
  json games = json::array();
  // Each row is title, short name, description. The short name is used twice, in the icon address
  // and at the end of the package name.
  const char* rows[][3] = {
      {"Quarrow", "quarrow", "Slide the arrows into lines and watch the chains fall. A quick puzzle for every break."},
      {"Tessly", "tessly", "Fit the tiles, fill the board, beat your friends' best in daily challenges."},
      {"Brimwork", "brimwork", "Pour, mix and match the colours before the glasses overflow."},
      {"Lintrel Pro", "lintrel_pro", "Every mode of Lintrel without ads, with a bigger first purse of Zyn caps."},
      {"Folden", "missing", "Fold the paper board to bring the colours together. Sixty hand-made levels."}};
  for (auto& r : rows)
    games.push_back({{"title", r[0]},
                     {"description", r[2]},
                     {"iconUrl", server.url(std::string("/icons/") + r[1] + ".png")},
                     {"noNetworkIcon", "assets/other/ourgames_placeholder.png"},
                     {"playPackageName", std::string("com.kestrane.") + r[1]},
                     {"appStoreId", "900000001"}});
  // The list is wrapped as one stored document whose body holds the games, inside an array.
  answer = json::array({{{"id", "d"}, {"createdAt", 1}, {"body", {{"ourGames", games}}}}}).dump();
  device.show("ourgames");
  ASSERT_TRUE(device.settle());
  auto& page = device.ourgames();
  // Must hold before the tiles are indexed below. All five exist at once: four on the first page
  // and the fifth on the second.
  ASSERT_EQ(page.tiles().size(), 5u);
  eng::Bounds screen{0, 0, 800, 1280};
  for (auto& tile : page.tiles()) EXPECT_TRUE(inside(tile.group->contentBounds(), screen)) << tile.entry.title;
  // The last tile of a page ends above the buttons.
  EXPECT_LT(page.tiles()[3].group->contentBounds().yMax, page.nextButton()->contentBounds().yMin);
  device.shoot("ourgames_cloud_page1");
  device.tapButton(*page.nextButton());
  device.wait(50);
  device.shoot("ourgames_cloud_page2");
}

TEST_F(OurGamesLooks, TheBuiltInListWhenTheCloudFails) {
  // Set before the page is shown, so its request for the list meets the error. The test asserts
  // only that the requests finish; the list itself is left to the picture.
  status = 500;
  device.show("ourgames");
  ASSERT_TRUE(device.settle());
  device.shoot("ourgames_builtin");
}

}  // namespace
