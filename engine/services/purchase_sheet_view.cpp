/*
 * Draws a sheet at the bottom of the screen and turns Buy, Cancel and the back key into one yes or
 * no callback. The view does not close itself: its owner destroys it after the answer, and until
 * then further taps call onAnswer again. Everything is placed relative to kSheetTop.
 */
#include "engine/services/purchase_sheet_view.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/services/system_screen.hpp"
#include "engine/widget/button.hpp"

namespace eng {

namespace {
constexpr float kMidX = Display::kContentWidth / 2, kSheetH = 520, kSheetTop = Display::kContentHeight - kSheetH;
const Color kSheet{246, 246, 248, 255}, kInk{28, 32, 40, 255}, kBody{96, 104, 118, 255}, kBlue{0, 122, 255, 255};

std::shared_ptr<Button> sheetButton(App& app, Group* parent, const std::string& label, float y, Color fill, Color ink,
                                    std::function<void()> action) {
  ButtonOptions o;
  // The label is also the button's id, so a change of wording changes the id.
  o.id = label;
  o.width = 640, o.height = 88, o.cornerRadius = 18;
  o.fillDefault = fill;
  // While pressed, the fill keeps its colour and drops to 180 of 255 in opacity.
  o.fillOver = {fill.r, fill.g, fill.b, 180};
  o.label = label, o.font = FontFace::SystemBold, o.fontSize = 32;
  o.labelColorDefault = ink, o.labelColorOver = ink;
  o.onRelease = [action = std::move(action)](ButtonEvent&) {
    action();
    return true;
  };
  auto b = Button::create(app, parent, o);
  b->x = kMidX, b->y = y;
  return b;
}
}  // namespace

PurchaseSheetView::PurchaseSheetView(App& app, const StoreProduct& product, std::function<void(bool)> onAnswer)
    : screen_(app, "purchase sheet", {0, 0, 0, 150}, [onAnswer] {
        if (onAnswer) onAnswer(false);  // the back key cancels, as Cancel does
      }) {
  Display& d = app.display();
  Group* view = screen_.get();
  // The shape is 560 high with its centre 280 below kSheetTop, so it starts at kSheetTop and runs
  // 40 past the bottom of the content. That hides the lower corners, whose radius is 28.
  auto sheet = d.newRoundedRect(view, kMidX, kSheetTop + kSheetH / 2 + 20, Display::kContentWidth, kSheetH + 40, 28);
  sheet->setFillColor(kSheet);
  d.newText(view, "Sandbox Store", kMidX, kSheetTop + 50, FontFace::SystemBold, 26)->setFillColor(kBody);
  d.newText(view, {.text = product.title, .x = kMidX, .y = kSheetTop + 120, .font = FontFace::SystemBold,
                    .fontSize = 36, .color = kInk, .width = 680});
  d.newText(view, product.localizedPrice, kMidX, kSheetTop + 185, FontFace::SystemBold, 44)->setFillColor(kInk);
  d.newText(view, "Test purchase: no money is charged.", kMidX, kSheetTop + 240, FontFace::System, 24)
      ->setFillColor(kBody);
  // onAnswer is captured by value, because the buttons call it long after the constructor's
  // parameter is gone.
  auto answer = [onAnswer](bool confirmed) {
    if (onAnswer) onAnswer(confirmed);
  };
  sheetButton(app, view, "Buy", kSheetTop + 330, kBlue, {255, 255, 255, 255}, [answer] { answer(true); });
  sheetButton(app, view, "Cancel", kSheetTop + 435, {226, 228, 234, 255}, kBlue, [answer] { answer(false); });
}

}  // namespace eng
