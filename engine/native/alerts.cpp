/*
 * Builds each alert as its own SystemScreen and keeps it in open_, newest last, until it is
 * answered or cancelled. Buttons, the back key and press all end in close, which removes the alert
 * before calling its callback. The handlers hold the alert's id and not a pointer to its entry,
 * since entries move as open_ grows or shrinks; an id that is no longer open is ignored.
 */
#include "engine/native/alerts.hpp"

#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/services/system_screen.hpp"
#include "engine/widget/button.hpp"

namespace eng {

namespace {
constexpr float kPanelWidth = 620;
const Color kPanel{34, 38, 46, 250}, kEdge{23, 181, 148, 255}, kTitle{255, 255, 255, 255}, kBody{210, 216, 224, 255};
}  // namespace

int Alerts::show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                 Callback onComplete) {
  if (buttons.empty()) buttons.push_back("OK");
  // Extra buttons are dropped from the end, so with five labels the third becomes the cancel
  // button.
  if (buttons.size() > 3) buttons.resize(3);
  int id = nextId_++;
  const int cancelButton = static_cast<int>(buttons.size());
  Display& d = app_.display();
  // The back key is the cancel button, pressed as a finger would press it.
  auto screen = std::make_unique<SystemScreen>(app_, "alert", Color{0, 0, 0, 150},
                                               [this, id, cancelButton] { close(id, cancelButton); });
  Group* view = screen->get();

  TextOptions t;
  t.text = title, t.font = FontFace::SystemBold, t.fontSize = 34, t.color = kTitle, t.width = kPanelWidth - 60;
  auto titleText = d.newText(view, t);
  // The other options carry over from the title, including the width of 560.
  t.text = message, t.font = FontFace::System, t.fontSize = 28, t.color = kBody;
  auto body = d.newText(view, t);

  float buttonH = 84, gap = 28;
  float contentH = titleText->height() + gap + body->height() + gap + buttonH;
  float panelH = contentH + 2 * gap;
  float top = Display::kContentHeight / 2 - panelH / 2;
  // The panel can only be made once both texts have been measured, so it is created after them and
  // the texts are then brought back in front.
  auto panel = d.newRoundedRect(view, Display::kContentWidth / 2, Display::kContentHeight / 2, kPanelWidth,
                                panelH, 22);
  panel->setFillColor(kPanel);
  panel->setStrokeColor(kEdge);
  panel->setStrokeWidth(3);
  titleText->toFront();
  body->toFront();
  titleText->x = body->x = Display::kContentWidth / 2;
  titleText->y = top + gap + titleText->height() / 2;
  body->y = titleText->y + titleText->height() / 2 + gap + body->height() / 2;
  // With a title 40 high and a body 60 high, panelH is 296 and the button centre lies 226 below
  // the top, leaving one gap under the body and one under the buttons.
  float by = top + panelH - gap - buttonH / 2;
  // There is a gap on both sides of every button: two buttons get (620 - 3 * 28) / 2 = 268 each,
  // with centres 148 left and right of the middle.
  float bw = (kPanelWidth - gap * static_cast<float>(buttons.size() + 1)) / static_cast<float>(buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    ButtonOptions o;
    o.id = "alert button " + buttons[i];
    o.width = bw, o.height = buttonH, o.label = buttons[i], o.fontSize = 28, o.font = FontFace::SystemBold;
    o.labelColorOver = {255, 255, 255, 255};
    int index = static_cast<int>(i) + 1;
    o.onRelease = [this, id, index](ButtonEvent&) {
      close(id, index);
      return true;
    };
    auto b = Button::create(app_, view, o);
    b->x = Display::kContentWidth / 2 - kPanelWidth / 2 + gap + bw / 2 + static_cast<float>(i) * (bw + gap);
    b->y = by;
  }
  open_.push_back({id, title, message, std::move(buttons), std::move(onComplete), std::move(screen)});
  return id;
}

// Takes the alert down without calling its callback.
void Alerts::cancel(int id) {
  auto it = std::find_if(open_.begin(), open_.end(), [&](auto& a) { return a.id == id; });
  if (it == open_.end()) return;
  open_.erase(it);
}

bool Alerts::press(int buttonIndex) {
  if (open_.empty()) return false;
  const Open& top = open_.back();
  if (buttonIndex < 1 || buttonIndex > static_cast<int>(top.buttons.size())) return false;
  close(top.id, buttonIndex);
  return true;
}

void Alerts::close(int id, int buttonIndex) {
  auto it = std::find_if(open_.begin(), open_.end(), [&](auto& a) { return a.id == id; });
  if (it == open_.end()) return;
  // The callback is moved out and the entry erased first, so that a callback which shows or
  // cancels alerts finds open_ already up to date and cannot invalidate the iterator in use.
  Callback cb = std::move(it->onComplete);
  open_.erase(it);
  if (cb) cb(buttonIndex);
}

}  // namespace eng
