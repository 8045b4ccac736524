#pragma once
#include <memory>
#include <vector>

#include "engine/scene/scene.hpp"

namespace eng {
class App;
class Text;
}  // namespace eng

namespace lintrel {

inline constexpr const char* S_slotsOddsKey = "virarivi.slotsodds";

// The odds overlay over the slot machine: every prize of the edition with its chance, worked out
// from the very weights the draw uses, so the overlay never promises odds the machine lacks.
class SlotsOddsScene : public eng::Scene {
 public:
  using eng::Scene::Scene;
  void create(const eng::SceneParams& params) override;
  const std::vector<std::shared_ptr<eng::Text>>& oddsLines() const { return lines_; }

 private:
  std::vector<std::shared_ptr<eng::Text>> lines_;
};

// Registers the overlay under "virarivi.slotsodds".
void registerSlotsOddsScene(eng::App& app);

}  // namespace lintrel
