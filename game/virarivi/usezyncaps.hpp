#pragma once
#include <array>
#include <memory>

#include "engine/scene/scene.hpp"
#include "game/board/career/next_game_bonus.hpp"

namespace eng {
class App;
class Button;
}  // namespace eng

namespace lintrel {

// "virarivi.usezyncaps": where Zyn caps are spent. The slot machine's row and the three next-game
// bonuses; a bought bonus waits for the next career game. Built once; every visit recomputes which
// rows the balance and the waiting bonuses allow.
class UseZynCapsScene : public eng::Scene {
 public:
  static constexpr float S_disabledAlpha = 0.3f;

  struct Row {
    std::shared_ptr<eng::Button> tile, action;
  };

  using eng::Scene::Scene;
  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;
  void willExit() override;

  void buy(const NextGameBonus& bonus);
  // Row 0 is Roll For Rewards, rows 1 to 3 the bonuses in their order.
  const Row& row(int i) const { return rows_[static_cast<std::size_t>(i)]; }
  bool rowEnabled(int i) const;

 private:
  Row addRow(int index, const char* tileKey, const char* title, const char* description, int price,
             const char* buttonKey, std::function<void()> action);
  void refreshRows();

  std::array<Row, 4> rows_;
};

// Registers the screen under "virarivi.usezyncaps".
void registerUseZynCapsScene(eng::App& app);

}  // namespace lintrel
