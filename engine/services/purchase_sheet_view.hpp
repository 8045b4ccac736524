#pragma once
#include <functional>

#include "engine/display/display_object.hpp"
#include "engine/services/store.hpp"

namespace eng {

class App;

// The sandbox store's purchase sheet: the product, its price, a note that no money moves, and Buy
// and Cancel. It keeps every touch from the game beneath.
class PurchaseSheetView {
 public:
  PurchaseSheetView(App& app, const StoreProduct& product, std::function<void(bool confirmed)> onAnswer);
  ~PurchaseSheetView();
  PurchaseSheetView(const PurchaseSheetView&) = delete;
  PurchaseSheetView& operator=(const PurchaseSheetView&) = delete;

 private:
  GroupPtr view_;
};

}  // namespace eng
