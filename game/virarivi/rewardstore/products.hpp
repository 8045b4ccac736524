#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"

namespace eng {
class App;
class Button;
}  // namespace eng

namespace lintrel {

// The paged product list of one store category, inside the category panel.
class ProductList {
 public:
  static constexpr float heightWithPreview = 182, heightWithoutPreview = 100, S_firstRowY = 160;
  static constexpr float S_pagingAlpha = 0.4f;
  static constexpr float S_listTop = 0;  // rows are placed on the screen, the first 160 from the top

  ProductList(eng::App& app, const std::string& categoryKey);
  ~ProductList();
  eng::GroupPtr group() const { return group_; }

  void showNext();
  void showPrev();
  void openDetails(const std::string& productId);

  int pagePosition() const { return pagePosition_; }
  std::size_t pageCount() const { return pages_.size(); }
  eng::Group* page(int position) const { return pages_[static_cast<std::size_t>(position - 1)].get(); }
  eng::Button* nextButton() const { return next_.get(); }
  eng::Button* prevButton() const { return prev_.get(); }

 private:
  void showSingleProduct(eng::Group& page, const nlohmann::json& product, bool shaded);
  void showPage(int position);

  eng::App& app_;
  std::uint64_t owner_;
  eng::GroupPtr group_;
  std::vector<eng::GroupPtr> pages_;
  int pagePosition_ = 1;
  float rowY_ = S_firstRowY;
  std::shared_ptr<eng::Button> next_, prev_;
  float nextAlpha_ = 1, prevAlpha_ = 1;
};

}  // namespace lintrel
