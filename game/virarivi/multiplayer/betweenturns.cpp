/*
 * Works as a pass-through scene: it paints a black rectangle over the full content area once, and
 * on each entry it drops the career board and navigates straight back to it with parameters taken
 * from the match.
 */
#include "game/virarivi/multiplayer/betweenturns.hpp"

#include <memory>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"

namespace lintrel {

namespace {

class BetweenTurnsScene : public eng::Scene {
 public:
  using eng::Scene::Scene;

  void create(const eng::SceneParams&) override {
    auto cover = app().display().newRect(&view(), eng::Display::kContentWidth / 2, eng::Display::kContentHeight / 2,
                                         eng::Display::kContentWidth, eng::Display::kContentHeight);
    cover->setFillColor({0, 0, 0, 255});
  }

  void willEnter(const eng::SceneParams&) override {
    // The removal has to come before the navigation, otherwise the board asked for below could be
    // the one left over from the last turn.
    app().scenes().removeScene(scenes::careerBoard);
    app().module<Navigation>().navigate(std::string(scenes::careerBoard),
                                        NavOptions{.params = matchBoardParams(app())});
  }
};

}  // namespace

void registerBetweenTurnsScene(eng::App& app) {
  app.scenes().registerScene(scenes::betweenTurns,
                             [](eng::App& a) { return std::make_unique<BetweenTurnsScene>(a); });
}

}  // namespace lintrel
