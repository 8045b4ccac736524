#pragma once
#include <functional>

#include "engine/display/display_object.hpp"
#include "engine/services/store.hpp"

namespace eng {

class App;

// The sandbox store's purchase sheet: the product, its price, a note that no money moves, and Buy
// and Cancel. It is modal, as a platform store's sheet: it keeps every touch and every key from the
// game beneath, and the device's back key cancels it.
class PurchaseSheetView {
 public:
  PurchaseSheetView(App& app, const StoreProduct& product, std::function<void(bool confirmed)> onAnswer);
  ~PurchaseSheetView();
  PurchaseSheetView(const PurchaseSheetView&) = delete;
  PurchaseSheetView& operator=(const PurchaseSheetView&) = delete;

 private:
  App& app_;
  GroupPtr view_;
  int keyGrab_ = 0;
};

}  // namespace eng
