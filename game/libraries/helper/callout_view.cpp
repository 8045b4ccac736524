/*
 * Builds a callout in two passes, because its height depends on text that can be measured only
 * once it is drawn. Title, text and link are first laid out in screen coordinates on the box as
 * placeCallout puts it, and the lowest edge among them is tracked. fitCallout turns that edge into
 * the final box, the drawn box takes the new height, and the whole group is shifted to the new
 * top. The close button is added before the shift, so it travels along.
 */
#include "game/libraries/helper/callout_view.hpp"

#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/helper/target_frame.hpp"
#include "game/libraries/theme.hpp"

namespace lintrel {

namespace {
constexpr float kBoxRadius = 40;
constexpr float kBoxStroke = 4;
constexpr float kInsetX = 30;
constexpr float kTitleTop = 20;
constexpr float kTextTop = 100;
// The box's width less the inset on both sides: 600 - 2 * 30 = 540.
constexpr float kTextWidth = 540;
constexpr float kLinkGap = 40;
constexpr float kUnderlineWidth = 3;
constexpr float kCloseSize = 73;
constexpr float kCloseLeft = 516, kCloseTop = 10;
constexpr float kMinFontSize = 18;

std::shared_ptr<eng::Text> newLeftText(eng::Display& display, eng::Group* parent, const std::string& text,
                                       float size, eng::Color color, float left, float top, float wrap = 0) {
  eng::TextOptions o;
  o.text = text, o.fontSize = size, o.color = color, o.align = eng::TextAlign::Left, o.width = wrap;
  auto t = display.newText(parent, o);
  // With the anchor at the top left, left and top name the text's corner, whatever size it wraps
  // to.
  t->setAnchor(0, 0);
  t->x = left, t->y = top;
  return t;
}

// A one-line text that would run past `room` (a long news title or link) steps down in size.
void fitOneLine(eng::Text& text, float room) {
  while (text.width() > room && text.fontSize() > kMinFontSize) text.setFontSize(text.fontSize() - 1);
}

// At the box's top right, placed on the box as first laid out.
std::shared_ptr<eng::Button> addCloseButton(eng::App& app, eng::Group& callout, const Box& box,
                                            std::function<void()> onClose) {
  auto& theme = app.module<Theme>();
  eng::ButtonOptions o;
  o.id = "helper close";
  o.width = o.height = kCloseSize;
  if (theme.has("mini_cancel_green") && app.display().imageExists(theme["mini_cancel_green"])) {
    o.defaultFile = theme["mini_cancel_green"];
    o.overFile = theme.has("mini_cancel_green_over") ? theme["mini_cancel_green_over"] : o.defaultFile;
  } else {
    // Drawn in the picture's colours when the build lacks it.
    o.cornerRadius = kCloseSize / 2;
    o.label = "X";
    o.fontSize = 36;
    o.font = eng::FontFace::SystemBold;
  }
  // The button keeps its own copy of the callback, which must hold a callable here: calling an
  // empty std::function throws.
  o.onRelease = [onClose = std::move(onClose)](eng::ButtonEvent&) {
    onClose();
    return true;
  };
  auto button = eng::Button::create(app, &callout, o);
  // The button is positioned by its centre, hence the added half size: 516 + 36.5 puts it 552.5
  // from the box's left edge.
  button->x = box.left + kCloseLeft + kCloseSize / 2;
  button->y = box.top + kCloseTop + kCloseSize / 2;
  return button;
}
}  // namespace

CalloutView buildCalloutView(eng::App& app, eng::Group& parent, const Tooltip& record, const Box& target,
                             std::function<void()> onClose) {
  auto& display = app.display();
  CalloutView view;
  CalloutPlacement placement = placeCallout(target);
  // Stays the starting box to the end: fitCallout works on a copy, so the shift below can be
  // measured against it.
  const Box& first = placement.box;

  if (!record.hideBorder) view.frame = newTargetFrame(display, &parent, target, kHelperPink, kBoxStroke);

  view.callout = display.newGroup(&parent);
  view.callout->name = "helper callout";
  view.box = display.newRoundedRect(view.callout.get(), first.left, first.top, first.width, first.height, kBoxRadius);
  view.box->setAnchor(0, 0);
  view.box->setFillColor({0, 0, 0, 255});
  view.box->setStrokeColor(kHelperPink);
  view.box->setStrokeWidth(kBoxStroke);
  view.box->name = "helper callout box";

  float left = first.left + kInsetX;
  bool closesItself = record.autoClose.has_value();
  view.title = newLeftText(display, view.callout.get(), record.title, 35, {255, 255, 255, 255}, left,
                           first.top + kTitleTop);
  // The title ends one inset before the close button, 516 - 30 = 486 wide, or without a button one
  // inset before the box's edge, 540 wide.
  fitOneLine(*view.title, (closesItself ? first.width - kInsetX : kCloseLeft) - kInsetX);
  view.text = newLeftText(display, view.callout.get(), record.text, 25, {255, 255, 255, 255}, left,
                          first.top + kTextTop, kTextWidth);
  float contentBottom = std::max(view.title->contentBounds().yMax, view.text->contentBounds().yMax);

  if (record.specialLabel) {
    float top = view.text->contentBounds().yMax + kLinkGap;
    view.link = newLeftText(display, view.callout.get(), *record.specialLabel, 30, kHelperYellow, left, top);
    fitOneLine(*view.link, kTextWidth);
    eng::Bounds label = view.link->contentBounds();
    auto underline = display.newLine(view.callout.get(), label.xMin, label.yMax + 1, label.xMax - 2, label.yMax + 1);
    underline->color = kHelperYellow;
    underline->strokeWidth = kUnderlineWidth;
    contentBottom = std::max(contentBottom, underline->contentBounds().yMax);
  }

  // The content height counts from the title's top, 20 below the box's. With the box at 300 and
  // content ending at 620 it is 300, so the box becomes 360 tall and 40 stay free under the last
  // line.
  Box fitted = fitCallout(placement, target, contentBottom - (first.top + kTitleTop));
  view.box->setHeight(fitted.height);
  if (!closesItself) view.closeButton = addCloseButton(app, *view.callout, first, std::move(onClose));
  // Everything on the box moves with it; the frame stays round the target.
  view.callout->y = fitted.top - first.top;
  view.placed = fitted;
  return view;
}

}  // namespace lintrel
