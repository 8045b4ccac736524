/*
 * Supplies the device that the career screen tests share, along with a ready game record. The
 * device starts with a current profile named Default, and tests alter the stored globals or that
 * profile before they enter a screen. The lookups then search the current scene's view tree for
 * visible text by its exact words, or for the figure standing beside a label. They return null
 * when nothing fits, so a test can check for absence as well as presence.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"
#include "game/libraries/perks/perks.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/virarivigame/keys.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "tests/game/board/modes/modes_test_support.hpp"
#include "support/stored_globals.hpp"

namespace careertest {

namespace vg = lintrel::virarivigame;
namespace vp = lintrel::virariviprofile;

// A booked solo game with every figure the career screens show.
inline nlohmann::json soloRecord(long long preliminary, long long bonusDrop = 0) {
  // The timestamps lie 99 apart, which the summary shows as a play time of 99 seconds. The final
  // score a screen shows is the preliminary score plus the bonus drop, so 5000 and 250 read as
  // 5,250.
  return {{vg::gameType, lintrel::S_soloGameType}, {vg::preliminaryScore, preliminary}, {vg::bonusDropScore, bonusDrop},
          {vg::startTimestamp, 1000},      {vg::endTimestamp, 1099},        {vg::bonusTimeGained, 12},
          {vg::totalMoves, 1234},          {vg::doubleScores, 7},           {vg::tripleScores, 3},
          {vg::quadScores, 2},             {vg::pentaScores, 1},            {vg::bombs, 4},
          {vg::preliminaryExperience, 11500}, {vg::bonusExperience, 575},  {vg::boostExperience, 0},
          {vg::startTimeDate, "01/01/2026 00:00"}};
}

// A headless device of either edition with the game's career screens, stand-ins for the screens not
// built yet (the career board among them until it is in the build).
class CareerDevice : public modestest::ModesDevice {
 public:
  explicit CareerDevice(const lintrel::Edition& edition = lintrel::basic::edition()) : ModesDevice(edition) {
    for (const char* key : {lintrel::scenes::careerBoard, lintrel::scenes::purchaseHistory,
                            lintrel::scenes::opponentSummary, lintrel::scenes::useZynCaps, lintrel::scenes::getZynCaps})
      standIn(key);
    // As start-up does on a fresh installation.
    lib().newProfile("Default", lintrel::perks::bonusTime, lintrel::BadgeItem{});
    // changeProfile and profileName dereference the current profile without a check, so one has to
    // be set before a test uses them.
    lib().setCurrentProfile("Default");
  }

  // Reads the stored globals afresh on each call and writes the whole object back, so keys the
  // callback leaves alone keep their values and an erased key is really gone.
  void changeGlobals(const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json g = testing_support::storedGlobals(lib());
    change(g);
    writeGlobals(g);
  }
  // Works on whichever profile is current at the call. The ASSERT needs a void function and ends
  // only this helper when saving fails, not the calling test.
  void changeProfile(const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json p = lib().getCurrentProfile()->toJson();
    change(p);
    ASSERT_TRUE(lib().saveProfile(p));
  }
  std::string profileName() { return lib().getCurrentProfile()->toJson().value(vp::name, std::string()); }

  eng::Scene& current() { return *scenes().current(); }
  // The text shown on the current screen that equals `words`, or none when it is absent or hidden.
  eng::Text* shown(const std::string& words) { return shownIn(current().view(), words); }
  // Searches depth first and returns the first match in child order. The whole string has to be
  // equal, trailing spaces included, so "Final Score:" does not find "Final Score: ".
  static eng::Text* shownIn(eng::Group& group, const std::string& words) {
    for (auto& child : group.children()) {
      if (child->kind() == eng::ObjectKind::Text && static_cast<eng::Text&>(*child).text() == words &&
          child->effectivelyVisible())
        return static_cast<eng::Text*>(child.get());
      if (child->kind() == eng::ObjectKind::Group)
        if (auto* found = shownIn(static_cast<eng::Group&>(*child), words)) return found;
    }
    return nullptr;
  }
  // The text right of a label on the same row.
  eng::Text* valueBeside(const std::string& label) {
    eng::Text* l = shown(label);
    // A missing or hidden label gives null, just as a missing value does.
    if (!l) return nullptr;
    return besideIn(current().view(), *l);
  }
  eng::Button* button(const std::string& id) { return modestest::buttonOf(current(), id); }

  lintrel::RecordingPushService& push() {
    return static_cast<lintrel::RecordingPushService&>(app().module<lintrel::PushFacade>().pushService());
  }

 private:
  static eng::Text* besideIn(eng::Group& group, eng::Text& label) {
    const auto lb = label.contentBounds();
    for (auto& child : group.children()) {
      if (child.get() != &label && child->kind() == eng::ObjectKind::Text && child->effectivelyVisible()) {
        auto b = child->contentBounds();
        // Same row means that the vertical centres differ by less than 5. The distance is taken
        // from the label's left edge, not its right one: for a label starting at 50, a text
        // starting at 151 counts and one at 150 does not. The first hit in child order wins, not
        // the nearest.
        if (std::abs(b.centerY() - lb.centerY()) < 5 && b.xMin > lb.xMin + 100) return static_cast<eng::Text*>(child.get());
      }
      if (child->kind() == eng::ObjectKind::Group)
        if (auto* found = besideIn(static_cast<eng::Group&>(*child), label)) return found;
    }
    return nullptr;
  }
};

}  // namespace careertest
