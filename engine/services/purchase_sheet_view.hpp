#pragma once
#include <functional>

#include "engine/services/system_screen.hpp"
#include "engine/services/store.hpp"

namespace eng {

class App;

// The sandbox store's purchase sheet: the product, its price, a note that no money moves, and Buy
// and Cancel. The device's back key cancels it.
class PurchaseSheetView {
 public:
  PurchaseSheetView(App& app, const StoreProduct& product, std::function<void(bool confirmed)> onAnswer);
  PurchaseSheetView(const PurchaseSheetView&) = delete;
  PurchaseSheetView& operator=(const PurchaseSheetView&) = delete;

 private:
  SystemScreen screen_;
};

}  // namespace eng
