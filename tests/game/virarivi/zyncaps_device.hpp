/*
 * Builds a device with the cap screens registered and gives tests short ways to set up and read
 * its state. Tests write balances and other globals straight into storage, then show a screen and
 * read the outcome through the game's own library, the recorded push tags or the local ad
 * services. State planted this way should be in place before the screen that reads it is shown.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/services/local_ad_network.hpp"
#include "engine/services/local_rewarded_video.hpp"
#include "engine/services/services.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/slots/slots.hpp"
#include "game/virarivi/getzyncaps.hpp"
#include "game/virarivi/slots.hpp"
#include "game/virarivi/slotsodds.hpp"
#include "game/virarivi/usezyncaps.hpp"
#include "game/virarivi/videoad.hpp"
#include "game/virarivi/wallad.hpp"
#include "tests/game/libraries/virariviui/shell_test_support.hpp"
#include "support/stored_globals.hpp"

namespace capstest {

using nlohmann::json;

// A headless device with the Zyn-cap screens. The career home and the store home are not part of
// this build's screens yet; plain stand-ins take their keys so that Back and Learn More land.
class CapsDevice : public shelltest::ShellDevice {
 public:
  // Registers the screens before a test can navigate, so each key the tests go to has a scene
  // behind it. The edition is basic unless a test passes another, as the odds test does with
  // premium.
  explicit CapsDevice(const lintrel::Edition& edition = lintrel::basic::edition()) : ShellDevice(edition) {
    addScene("virarivi.virariviplaytype", shelltest::HostScene::Kind::Plain);
    addScene("virarivi.rewardstore.rewardstorehome", shelltest::HostScene::Kind::Plain);
    lintrel::registerSlotsScene(app());
    lintrel::registerSlotsOddsScene(app());
    lintrel::registerUseZynCapsScene(app());
    lintrel::registerGetZynCapsScene(app());
    lintrel::registerVideoAdScene(app());
    lintrel::registerWallAdScene(app());
    app().services().localAdNetwork().init("test");
  }

  std::string current() { return app().scenes().currentKey(); }
  template <class T>
  T& loaded(const std::string& key) {
    // The cast is unchecked and the result is dereferenced at once, so the key must name a scene
    // that is loaded and really of type T.
    return static_cast<T&>(*app().scenes().loaded(key));
  }
  lintrel::Slots& slots() { return app().module<lintrel::Slots>(); }
  long long balance() { return lib().getZynCapsBalance(); }
  // Reads all the globals, changes one and writes the whole set back, so the other stored values
  // survive.
  void setGlobal(const char* key, const json& value) {
    json g = testing_support::storedGlobals(lib());
    g[key] = value;
    testing_support::plantGlobals(lib(), g);
  }
  // A key that was never stored gives a null json, which compares unequal to true or a number
  // instead of throwing.
  json global(const char* key) { return testing_support::storedGlobals(lib()).value(key, json()); }
  // Writes the stored value directly, while balance() asks the library, so a test that uses both
  // also covers how the game reads its storage.
  void setBalance(long long caps) { setGlobal("zynCapBalance", caps); }
  lintrel::RecordingPushService& push() {
    // Unchecked as well: it relies on the device having been set up with the recording push
    // service.
    return static_cast<lintrel::RecordingPushService&>(app().module<lintrel::PushFacade>().pushService());
  }
  eng::LocalRewardedVideo& video() { return app().services().localRewardedVideo(); }
  eng::LocalAdNetwork& ads() { return app().services().localAdNetwork(); }
  std::int64_t now() { return app().device().now(); }
  bool tapText(const std::string& text) { return driver().tapText(text); }
};

// A machine of one trial, for crediting one prize on every roll.
inline lintrel::SlotPrizeTable onePrize(const lintrel::SlotPrize& prize, int weight) {
  // Works on a copy, so the new weight doesn't reach the edition's own prize table.
  lintrel::SlotPrize p = prize;
  p.weight = weight;
  return {100, {p}, {"5_caps.png", "20_caps.png"}};
}

}  // namespace capstest
