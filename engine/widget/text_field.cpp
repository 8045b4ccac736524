/*
 * Edits UTF-8 text by whole code points and routes keyboard input to the field with the focus.
 * Input enters through TextFields, which passes it to that field; the field changes its text or
 * composition and lays itself out, and changes to the text are then reported through onInput. The
 * focus is recorded in one place, a weak pointer in TextFields, which fields set and clear through
 * focus and blur and consult through holds. Typing and deleting act at the end of the text, so no
 * cursor position is kept.
 */
#include "engine/widget/text_field.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/system/device.hpp"

namespace eng {

namespace {
// UTF-8 bytes after a character's first have 10 as their top bits. In "é" (C3 A9), A9 masks to 80
// and continues, while C3 masks to C0 and starts a character.
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::size_t characterCount(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if (!continuation(c)) ++n;
  return n;
}

std::string firstCharacters(const std::string& s, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (continuation(static_cast<unsigned char>(s[i]))) continue;
    // Cuts just before the character that would be one too many: "aéb" with a count of 2 stops at
    // byte 3 and gives "aé". A text with no more characters than the count comes back whole.
    if (seen == count) return s.substr(0, i);
    ++seen;
  }
  return s;
}

std::string withoutLastCharacter(const std::string& s) {
  std::size_t end = s.size();
  while (end > 0 && continuation(static_cast<unsigned char>(s[end - 1]))) --end;
  // The loop has stepped back over the continuation bytes, and one more byte drops the character's
  // first: "aé" goes from 3 to 2 to 1 byte, leaving "a".
  return end > 0 ? s.substr(0, end - 1) : std::string();
}

std::shared_ptr<TextField> TextField::create(App& app, Group* parent, TextFieldOptions o) {
  auto f = std::shared_ptr<TextField>(new TextField());
  f->app_ = &app;
  f->options_ = std::move(o);
  f->name = f->options_.id.empty() ? "text field" : f->options_.id;
  f->text_ = f->options_.text;
  Display& d = app.display();
  auto plate = d.newRoundedRect(f.get(), 0, 0, f->options_.width, f->options_.height, 10);
  plate->setFillColor(f->options_.fill);
  f->shown_ = d.newText(f.get(), f->text_, 0, 0, FontFace::NotoSans, f->options_.fontSize);
  f->shown_->color = f->options_.textColor;
  f->composing_ = d.newText(f.get(), "", 0, 0, FontFace::NotoSans, f->options_.fontSize);
  f->composing_->color = f->options_.textColor;
  f->underline_ = d.newRect(f.get(), 0, 0, 0, 2);
  f->underline_->setFillColor(f->options_.textColor);
  f->caret_ = d.newRect(f.get(), 0, 0, 3, f->options_.fontSize * 1.2f);
  f->caret_->setFillColor(f->options_.textColor);
  f->caret_->visible = false;
  TextField* raw = f.get();
  f->addTouchListener([raw](TouchEvent& e) {
    if (e.phase == TouchPhase::Began) raw->focus();
    return true;
  });
  if (parent) parent->insert(f);
  f->layout();
  return f;
}

bool TextField::focused() const { return app_ && app_->module<TextFields>().holds(this); }

// Does not notify the owner, so an Editing handler can shorten the text here without being called
// again.
void TextField::setText(const std::string& text) {
  text_ = text;
  layout();
}

void TextField::focus() {
  if (focused() || !visible) return;
  // A field that held the focus is blurred inside this call, so its Ended event comes before this
  // field's Began.
  app_->module<TextFields>().setFocus(std::static_pointer_cast<TextField>(shared_from_this()));
  caret_->visible = true;
  notify(TextInputEvent::Began);
}

void TextField::blur() {
  if (!focused()) return;
  app_->module<TextFields>().clearFocus(this);
  caret_->visible = false;
  // Pending text is dropped, not added to the field; the owner hears Ended once the field is laid
  // out without it.
  composition_.clear();
  layout();
  notify(TextInputEvent::Ended);
}

void TextField::hide() {
  blur();
  visible = false;
}

void TextField::show() { visible = true; }

void TextField::insert(const std::string& utf8) {
  composition_.clear();
  text_ += utf8;
  layout();
  notify(TextInputEvent::Editing, utf8);
}

void TextField::compose(const std::string& utf8) {
  composition_ = utf8;
  layout();
}

void TextField::deleteBack() {
  if (!composition_.empty()) return;  // the input method edits its own pending text
  if (text_.empty()) return;
  text_ = withoutLastCharacter(text_);
  layout();
  notify(TextInputEvent::Editing);
}

// Only reports the return key: the text and the focus stay until the owner changes them.
void TextField::submit() { notify(TextInputEvent::Submitted); }

void TextField::notify(TextInputEvent::Phase phase, const std::string& inserted) {
  if (!options_.onInput) return;
  auto keep = shared_from_this();  // the owner may remove the field
  options_.onInput(TextInputEvent{phase, text_, inserted});
}

// The text and the pending composition stand centred together; the caret follows them.
void TextField::layout() {
  shown_->setText(text_);
  composing_->setText(composition_);
  const float textW = text_.empty() ? 0 : shown_->width();
  const float compW = composition_.empty() ? 0 : composing_->width();
  // With text 100 wide and composition 40, left is -70, the composition starts at 30, its
  // underline is centred at 50 and the caret stands at 73.
  const float left = -(textW + compW) / 2;
  shown_->setAnchor(0, 0.5f);
  shown_->x = left;
  composing_->setAnchor(0, 0.5f);
  composing_->x = left + textW;
  underline_->setSize(compW, 2);
  underline_->x = left + textW + compW / 2;
  underline_->y = options_.fontSize * 0.6f;
  underline_->visible = compW > 0;
  caret_->x = left + textW + compW + 3;
}

// A field that was destroyed or is off the stage counts as no holder, even while the weak pointer
// still names it.
TextField* TextFields::holder() const {
  auto f = focused_.lock();
  return f && f->onStage() ? f.get() : nullptr;
}

bool TextFields::holds(const TextField* field) const { return field && holder() == field; }

TextField* TextFields::focused() const { return app_.device().keysGrabbed() ? nullptr : holder(); }

void TextFields::setFocus(const std::shared_ptr<TextField>& field) {
  // Must come before the new field is stored: blur does nothing for a field that no longer holds
  // the focus, so the old one would miss its Ended event. When it blurs, onKeyboardWanted hears
  // false and then true.
  if (TextField* old = holder(); old && old != field.get()) old->blur();
  focused_ = field;
  if (onKeyboardWanted) onKeyboardWanted(true);
}

void TextFields::clearFocus(const TextField* field) {
  // A field that is not the recorded one cannot take the focus from another; a null field clears
  // whichever is recorded.
  if (field && focused_.lock().get() != field) return;
  focused_.reset();
  if (onKeyboardWanted) onKeyboardWanted(false);
}

bool TextFields::typeText(const std::string& utf8) {
  TextField* f = focused();
  if (!f) return false;
  // A keyboard sends one character at a time; so does this, so that a field's limit acts on each.
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t j = i + 1;
    while (j < utf8.size() && continuation(static_cast<unsigned char>(utf8[j]))) ++j;
    // The focus is looked up again for each character, because an Editing handler may blur the
    // field or move the focus. What remains then goes to the new field, or nowhere if there is
    // none.
    if (TextField* still = focused()) still->insert(utf8.substr(i, j - i));
    i = j;
  }
  return true;
}

bool TextFields::composeText(const std::string& utf8) {
  TextField* f = focused();
  if (!f) return false;
  f->compose(utf8);
  return true;
}

bool TextFields::backspace() {
  TextField* f = focused();
  if (!f) return false;
  f->deleteBack();
  return true;
}

bool TextFields::returnKey() {
  TextField* f = focused();
  if (!f) return false;
  f->submit();
  return true;
}

}  // namespace eng
