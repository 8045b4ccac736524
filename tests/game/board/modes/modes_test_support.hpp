#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch_input.hpp"
#include "engine/driver/driver.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/services/local_ad_network.hpp"
#include "engine/services/services.hpp"
#include "engine/system/files.hpp"
#include "engine/widget/button.hpp"
#include "game/board/challenge_mode_tiles.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/main/basic/edition.hpp"
#include "game/main/edition.hpp"
#include "game/main/premium/edition.hpp"
#include "game/helperoverlay.hpp"
#include "game/main/scene_registry.hpp"
#include "game/modes.hpp"
#include "game/modes2.hpp"
#include "game/qplayinterstitial.hpp"
#include "support/headless_device.hpp"
#include "support/stored_globals.hpp"

namespace modestest {

// Stands in for a screen the pages lead to while its own scene is not in the build: a dark screen
// with its key written on it.
class StandIn : public eng::Scene {
 public:
  using eng::Scene::Scene;
  void create(const eng::SceneParams&) override {
    auto& d = app().display();
    d.newRect(&view(), 400, 640, 800, 1280)->setFillColor({30, 20, 40, 255});
    d.newText(&view(), "stand-in " + key(), 400, 640, eng::FontFace::System, 30);
  }
};

// How one change of scene went, seen frame by frame from the frame that started it.
struct ChangeSeen {
  bool arrived = false;
  std::int64_t durationMs = -1;  // from the start of the change until the manager was done
  struct Sample {
    std::int64_t atMs;
    float inAlpha, inScale, outAlpha, outScale;
  };
  std::vector<Sample> samples;
  // The sample nearest to a moment of the change.
  const Sample& near(std::int64_t ms) const {
    return *std::min_element(samples.begin(), samples.end(), [ms](const Sample& a, const Sample& b) {
      return std::llabs(a.atMs - ms) < std::llabs(b.atMs - ms);
    });
  }
};

// One headless device of either edition with the game's scenes, stand-ins for the screens that are
// not built yet, the theme and sounds of start-up, and the ad network set up as start-up does.
class ModesDevice : public testing_support::HeadlessDevice {
 public:
  // `missingBoards`: a game built without these boards; the device then has only the mode pages,
  // the intermission and the callout overlay of the game's own scenes.
  explicit ModesDevice(const lintrel::Edition& edition = lintrel::basic::edition(),
                       const std::vector<std::string>& missingBoards = {})
      : HeadlessDevice(edition) {
    if (edition.settings.interstitialEnabled) app().services().adNetwork().init("test publisher key");
    if (missingBoards.empty()) {
      lintrel::registerScenes(app());
    } else {
      lintrel::registerHelperOverlay(app());
      lintrel::registerModesScene(app());
      lintrel::registerModes2Scene(app());
      lintrel::registerQuickPlayInterstitial(app());
    }
    for (const lintrel::ChallengeMode& m : lintrel::challengeModes())
      if (std::find(missingBoards.begin(), missingBoards.end(), m.sceneKey) == missingBoards.end()) standIn(m.sceneKey);
    standIn("menu");
    standIn("virarivi.rewardstore.rewardstorehome");
    standIn("elsewhere");
  }

  eng::LocalAdNetwork& ads() { return app().services().localAdNetwork(); }

  // Registers a stand-in under the key unless the game has its own scene there.
  void standIn(const std::string& key) {
    if (scenes().isRegistered(key)) return;
    scenes().registerScene(key, [](eng::App& a) { return std::make_unique<StandIn>(a); });
  }

  // Goes straight to a scene, as start-up does, and lets it settle.
  void show(const std::string& key) {
    scenes().gotoScene(key);
    settle();
  }
  void settle() {
    step();
    while (scenes().busy()) step();
  }

  // A finger down on the object and up again; the release's work lands at the next step, which
  // `watchChange` or `settle` takes.
  void touch(const eng::DisplayObject* o) {
    ASSERT_NE(o, nullptr);
    auto b = o->contentBounds();
    app().touch().began(b.centerX(), b.centerY());
    app().step();
    app().touch().ended(b.centerX(), b.centerY());
  }
  void press(const eng::DisplayObject* o) {
    touch(o);
    app().step();
  }

  // Steps until the change that the last action asked for has landed and finished.
  ChangeSeen watchChange(const std::string& toKey, int frames = 60) {
    ChangeSeen seen;
    std::shared_ptr<eng::Group> out = scenes().current() ? scenes().current()->viewPtr() : nullptr;
    std::int64_t start = -1;
    for (int i = 0; i < frames; ++i) {
      std::int64_t before = now();
      app().step();
      if (start < 0 && scenes().currentKey() == toKey) start = before, seen.arrived = true;
      if (start < 0) continue;
      auto& in = scenes().current()->view();
      seen.samples.push_back({now() - start, in.alpha, in.xScale, out ? out->alpha : 0.f, out ? out->xScale : 0.f});
      if (!scenes().busy()) {
        seen.durationMs = now() - start;
        break;
      }
    }
    return seen;
  }

  void writeGlobals(const nlohmann::json& doc) { ASSERT_TRUE(testing_support::plantGlobals(lib(), doc)); }
  std::string fileText(const std::string& name) const {
    std::ifstream in(documentPath(name));
    if (!in) return "<absent>";
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  int countEvents(const std::string& name) const {
    auto e = analyticsEvents();
    return static_cast<int>(std::count(e.begin(), e.end(), name));
  }
};

using testing_support::findButtons;
using testing_support::findNamed;

inline std::vector<eng::Button*> buttonsOf(eng::Scene& scene, const std::string& prefix) {
  std::vector<eng::Button*> out;
  findButtons(scene.view(), prefix, out);
  return out;
}
inline eng::Button* buttonOf(eng::Scene& scene, const std::string& id) {
  for (eng::Button* b : buttonsOf(scene, id))
    if (b->id() == id) return b;
  return nullptr;
}

}  // namespace modestest
