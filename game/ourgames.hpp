#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http.hpp"
#include "engine/scene/scene.hpp"
#include "game/libraries/ourgames/ourgames_entry.hpp"

namespace eng {
class App;
class Button;
class Image;
struct CloudAnswer;
}  // namespace eng

namespace lintrel {

// The page "Kestrane Games", scene "ourgames": the maker's other games four to a page, read from the
// cloud on every visit (the built-in list when the cloud cannot be read). A touch on a game opens its
// store page. Nothing is kept between visits.
class OurGamesScene : public eng::Scene {
 public:
  static constexpr int S_tilesPerPage = 4;
  static constexpr float S_disabledAlpha = 0.3f;

  using eng::Scene::Scene;

  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;
  void willExit() override;

  void showNext();
  void showPrev();

  // What the page shows, for tests and shots.
  struct Tile {
    OurGamesEntry entry;
    eng::GroupPtr group;
    std::shared_ptr<eng::Image> icon;  // none until its download has ended
    std::string iconPath;              // the picture drawn, once one is
  };
  const std::vector<eng::GroupPtr>& pages() const { return pages_; }
  const std::vector<Tile>& tiles() const { return tiles_; }
  int currentPage() const { return currentPage_; }
  eng::Button* nextButton() const { return next_.get(); }
  eng::Button* prevButton() const { return prev_.get(); }
  eng::Button* backButton() const { return back_.get(); }
  // The icon file of an icon address in the temporary folder: a plain name that no title or
  // address can turn into a path, and that two games never share.
  static std::string iconFileName(const std::string& iconUrl);

 private:
  void readList();
  void takeAnswer(const eng::CloudAnswer& answer);
  void buildPages(const std::vector<OurGamesEntry>& entries);
  void addTile(std::size_t index, eng::Group& page, int slot);
  void fetchIcon(std::size_t index);
  void drawIcon(std::size_t index, const std::string& path);
  eng::DisplayObject::TouchHandler storeTouch(std::size_t index);
  void openStore(std::size_t index);
  void turnTo(int page);
  void refreshPaging();
  void clearPage();

  std::shared_ptr<eng::Button> next_, prev_, back_;
  std::vector<eng::GroupPtr> pages_;
  std::vector<Tile> tiles_;
  std::vector<eng::HttpRequestId> downloads_;
  int currentPage_ = 0;
};

// Registers the page under "ourgames".
void registerOurGamesScene(eng::App& app);

}  // namespace lintrel
