#pragma once
#include <memory>
#include <string>

#include "engine/scene/scene.hpp"

namespace eng {
class App;
class Button;
class Group;
class Text;
}  // namespace eng

namespace lintrel {

class ProductList;

// "virarivi.rewardstore.rewardstorehome": the extras store. The category panel with its one
// category, Boosts, and that category's paged product list; a product's details sell it. The
// panel and the list are built afresh on every visit.
class RewardStoreHomeScene : public eng::Scene {
 public:
  explicit RewardStoreHomeScene(eng::App& app);
  ~RewardStoreHomeScene() override;

  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;
  void willExit() override;

  // The category panel.
  void showCategories();
  void selectCategory(const std::string& key);
  void removeCategories();

  ProductList* products() const { return products_.get(); }
  eng::Text* title() const { return title_.get(); }

 private:
  std::shared_ptr<eng::Text> title_;
  std::shared_ptr<eng::Group> panel_;
  std::unique_ptr<ProductList> products_;
};

// Registers the screen under "virarivi.rewardstore.rewardstorehome".
void registerRewardStoreHomeScene(eng::App& app);

}  // namespace lintrel
