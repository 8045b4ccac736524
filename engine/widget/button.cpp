/*
 * Builds two touch controls, each from a pair of looks of which one shows at a time. A button's
 * touch listener passes events to one handler, which swaps the looks, claims and gives up the
 * touch, and calls the owner's handlers. A switch instead changes on a tap: the new state is
 * stored, the looks are refreshed, and then the owner is told. In both, the listeners check the
 * enabled flag at each event, so disabling takes effect without removing them.
 */
#include "engine/widget/button.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/input/touch_input.hpp"

namespace eng {

std::shared_ptr<Button> Button::create(App& app, Group* parent, const ButtonOptions& o) {
  auto b = std::shared_ptr<Button>(new Button());
  b->app_ = &app;
  b->options_ = o;
  b->name = o.id.empty() ? "button" : o.id;
  Display& d = app.display();
  if (!o.defaultFile.empty()) {
    // Both sides must be above 0 to count: a width of 200 with a height of 0 ignores the 200 and
    // takes the picture's own size. The pressed picture is drawn at this size too, even if its own
    // differs.
    Point size = (o.width > 0 && o.height > 0) ? Point{o.width, o.height} : d.imageSize(o.defaultFile);
    b->normal_ = d.newImageRect(b.get(), o.defaultFile, size.x, size.y);
    b->over_ = d.newImageRect(b.get(), o.overFile.empty() ? o.defaultFile : o.overFile, size.x, size.y);
  } else {
    auto n = d.newRoundedRect(b.get(), 0, 0, o.width, o.height, o.cornerRadius);
    n->setFillColor(o.fillDefault);
    auto v = d.newRoundedRect(b.get(), 0, 0, o.width, o.height, o.cornerRadius);
    v->setFillColor(o.fillOver);
    b->normal_ = n, b->over_ = v;
  }
  b->over_->visible = false;
  TextOptions t;
  t.text = o.label, t.font = o.font, t.fontSize = o.fontSize, t.color = o.labelColorDefault;
  t.x = o.labelXOffset, t.y = o.labelYOffset;
  b->label_ = d.newText(b.get(), t);
  // The listener gets a plain pointer, since a shared one kept by the button's own listener would
  // keep the button alive for good.
  Button* raw = b.get();
  b->addTouchListener([raw](TouchEvent& ev) { return raw->handle(ev); });
  if (parent) parent->insert(b);
  return b;
}

void Button::setLabel(const std::string& l) { label_->setText(l); }
std::string Button::label() const { return label_->text(); }

void Button::showPressed(bool p) {
  pressed_ = p;
  normal_->visible = !p;
  over_->visible = p;
  label_->setFillColor(p ? options_.labelColorOver : options_.labelColorDefault);
}

bool Button::handle(TouchEvent& ev) {
  if (!enabled_) return false;
  auto keep = shared_from_this();  // a handler may remove the button
  ButtonEvent be{ButtonEvent::Pressed, this, ev.x, ev.y};
  auto call = [&](const std::function<bool(ButtonEvent&)>& fn) { return fn ? fn(be) : false; };
  switch (ev.phase) {
    case TouchPhase::Began:
      // Claimed by touch id and given up by the same id in both ending branches. The bounds are
      // tested again on each move and at the end, because the finger may have slid off since.
      app_->touch().setFocus(this, ev.id);
      showPressed(true);
      call(options_.onPress);
      call(options_.onEvent);
      return true;
    case TouchPhase::Moved:
      showPressed(contentBounds().contains(ev.x, ev.y));
      be.phase = ButtonEvent::Moved;
      call(options_.onEvent);
      return true;
    case TouchPhase::Ended: {
      bool inside = contentBounds().contains(ev.x, ev.y);
      showPressed(false);
      // The touch is given up before the handlers run, so one that removes the button leaves no
      // claim behind. A finger lifted outside ends here with neither handler called.
      app_->touch().releaseFocus(ev.id);
      if (inside) {
        be.phase = ButtonEvent::Released;
        call(options_.onRelease);
        call(options_.onEvent);
      }
      return true;
    }
    case TouchPhase::Cancelled:
      showPressed(false);
      app_->touch().releaseFocus(ev.id);
      be.phase = ButtonEvent::Cancelled;
      call(options_.onEvent);
      return true;
  }
  return true;
}

std::shared_ptr<Switch> Switch::create(App& app, Group* parent, const SwitchOptions& o) {
  auto s = std::shared_ptr<Switch>(new Switch());
  s->options_ = o;
  s->name = o.id.empty() ? "switch" : o.id;
  s->on_ = o.initialSwitchState;
  Display& d = app.display();
  if (!o.onFile.empty()) {
    s->onLook_ = d.newImageRect(s.get(), o.onFile, o.width, o.height);
    s->offLook_ = d.newImageRect(s.get(), o.offFile.empty() ? o.onFile : o.offFile, o.width, o.height);
  } else {
    auto off = d.newRoundedRect(s.get(), 0, 0, o.width, o.height, o.height * 0.2f);
    off->setFillColor({30, 34, 40, 255});
    off->setStrokeColor({23, 181, 148, 255});
    off->setStrokeWidth(4);
    auto on = d.newGroup(s.get());
    auto box = d.newRoundedRect(on.get(), 0, 0, o.width, o.height, o.height * 0.2f);
    box->setFillColor({23, 181, 148, 255});
    // For the default 60 by 60 box the tick runs from (-15, 0) through (-3, 13.2) to (18, -27).
    auto tick = d.newLine(on.get(), -o.width * 0.25f, 0, -o.width * 0.05f, o.height * 0.22f);
    tick->points.push_back({o.width * 0.3f, -o.height * 0.45f});
    tick->strokeWidth = 6;
    s->onLook_ = on, s->offLook_ = off;
  }
  // Needs both looks in place, as it sets the visibility of each from the initial state.
  s->refresh();
  Switch* raw = s.get();
  s->addTapListener([raw](TapEvent&) {
    if (!raw->enabled_) return false;
    raw->setState(!raw->on_, true);
    return true;
  });
  // Take the whole touch so that nothing below reacts to a tap on the switch.
  s->addTouchListener([raw](TouchEvent&) { return raw->enabled_; });
  if (parent) parent->insert(s);
  return s;
}

// The state and looks change before onPress runs, so a handler that asks isOn gets the new value.
// Nothing compares old and new: setting the same state with notify still calls the handler.
void Switch::setState(bool on, bool notify) {
  on_ = on;
  refresh();
  if (notify && options_.onPress) options_.onPress(on_);
}

void Switch::refresh() {
  onLook_->visible = on_;
  offLook_->visible = !on_;
}

}  // namespace eng
