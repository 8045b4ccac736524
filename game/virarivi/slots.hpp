#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/timers.hpp"
#include "engine/scene/scene.hpp"

namespace eng {
class App;
class Button;
class Image;
class Text;
}  // namespace eng

namespace lintrel {

// The slot machine "virarivi.slots": one Zyn cap a roll, three reels spin and stop on the prize the
// machine drew, with "Winner!" on a win. Built once and kept; every visit refreshes the balance, the
// Roll button and the reels. The roll itself belongs to the machine (Slots), so it goes on and pays
// when the player leaves during the spin.
class SlotsScene : public eng::Scene {
 public:
  static constexpr std::int64_t S_reelStepMs = 75;
  static constexpr float S_disabledAlpha = 0.3f;

  using eng::Scene::Scene;

  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;
  void willExit() override;

  void pressRoll();
  void showOdds();

  eng::Button* rollButton() const { return roll_.get(); }
  eng::Text* winnerLabel() const { return winner_.get(); }
  eng::Text* balanceText() const { return balance_.get(); }
  std::array<std::string, 3> reelPlates() const;

 private:
  void addLegend();
  void addBalanceRow();
  void addOddsLink();
  void showPlates(const std::array<std::string, 3>& plates);
  void startSpin();
  void finishRoll(const std::optional<std::string>& plate);
  void refreshBalance();
  void placeBalanceLabel();
  void refreshRollButton();

  eng::TimerId spin_ = 0;
  std::shared_ptr<eng::Button> roll_;
  std::shared_ptr<eng::Text> winner_, balance_, balanceLabel_;
  std::array<std::shared_ptr<eng::Image>, 3> reels_;
};

// Registers the screen under "virarivi.slots".
void registerSlotsScene(eng::App& app);

}  // namespace lintrel
