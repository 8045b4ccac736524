/*
 * Declares the receipt screen, which keeps its own list of records and one set of text lines that
 * showRecord rewrites as the player pages.
 */
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/scene/scene.hpp"
#include "game/libraries/virarivi/transaction_record.hpp"

namespace eng {
class App;
class Button;
class Image;
class Text;
}  // namespace eng

namespace lintrel {

// "virarivi.rewardstore.transactions": the purchase history, one receipt at a time, newest first.
class TransactionsScene : public eng::Scene {
 public:
  static constexpr float S_pagingAlpha = 0.4f;

  using eng::Scene::Scene;
  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;
  void didEnter(const eng::SceneParams& params) override;
  void willExit() override;

  // Accepts a position outside the list and moves it to the nearest record.
  void showRecord(int position);
  int position() const { return position_; }
  eng::Button* nextButton() const { return next_.get(); }
  eng::Button* prevButton() const { return prev_.get(); }
  eng::Group* receipt() const { return receipt_.get(); }
  // Finds a value text by the label it was created with, for example "Amount: ".
  eng::Text* value(const char* label) const;

 private:
  std::shared_ptr<eng::Text> addLine(const char* label, float y, float bandHeight);

  // Refilled on each entry; position_ counts from 1, so its record is at index position_ - 1.
  std::vector<TransactionRecord> records_;
  int position_ = 1;
  std::shared_ptr<eng::Group> receipt_, icons_;
  std::shared_ptr<eng::Text> empty_, item_, id_, amount_, previous_, date_;
  std::shared_ptr<eng::Button> next_, prev_;
};

// Registers the screen under "virarivi.rewardstore.transactions".
void registerTransactionsScene(eng::App& app);

}  // namespace lintrel
