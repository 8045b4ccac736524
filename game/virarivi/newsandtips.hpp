#pragma once
#include <memory>
#include <string>

#include "engine/scene/scene.hpp"

namespace eng {
class App;
class Button;
}  // namespace eng

namespace lintrel {

inline constexpr const char* S_newsAndTipsKey = "virarivi.newsandtips";
// The scene parameter with the title of the news item whose address the page opens.
inline constexpr const char* S_newsTitleParam = "title";
// The device setting with the address the page offers when no news item handed one over.
inline constexpr const char* S_defaultNewsPageSetting = "newsPageUrl";

// The news page "News and Tips": the news item's title and web address on a green panel, with a
// button that opens the address in the system browser, and a close button back to the menu. The
// address is the one the menu's news callout handed over in `newTipsLink` (used once), else the
// default news page of the device settings; only https addresses are offered.
class NewsAndTipsScene : public eng::Scene {
 public:
  using eng::Scene::Scene;

  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;
  void willExit() override;

  // The address on show, empty when there is none to open.
  const std::string& address() const { return address_; }
  eng::Button* openButton() const { return openButton_.get(); }
  eng::Button* closeButton() const { return closeButton_.get(); }

 private:
  void showPage(const std::string& title);

  std::string address_;
  eng::GroupPtr page_;
  std::shared_ptr<eng::Button> openButton_, closeButton_;
};

// Registers the news page under "virarivi.newsandtips".
void registerNewsAndTipsScene(eng::App& app);

}  // namespace lintrel
