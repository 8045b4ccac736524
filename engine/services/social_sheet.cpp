/*
 * Draws two modal sheets, a login prompt and a friend request dialog, and turns a press into a
 * callback. Each factory builds a SocialSheet, draws a card on its SystemScreen and adds buttons
 * through addChoice; these buttons and the back key end in choose, which passes on the pressed id
 * and the ticked friends. A friend row only flips its entry in ticked_, so nothing is reported
 * until a choice is pressed. Closing is left to the callback's side: the sheet stays up until it
 * is destroyed.
 */
#include "engine/services/social_sheet.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/services/system_screen.hpp"
#include "engine/widget/button.hpp"

namespace eng {

namespace {
constexpr float kMidX = Display::kContentWidth / 2, kMidY = Display::kContentHeight / 2;
constexpr float kCardW = 660;
const Color kCard{250, 250, 252, 255}, kBand{59, 89, 152, 255}, kInk{29, 33, 41, 255}, kMuted{96, 103, 112, 255},
    kWhite{255, 255, 255, 255}, kLine{221, 223, 226, 255};

// Centred text that wraps at 580 units (660 - 80); the anchor puts y at its top edge, so longer
// text grows downwards.
std::shared_ptr<Text> words(App& app, Group* parent, const std::string& text, float y, float size, Color color,
                            FontFace font = FontFace::System) {
  auto t = app.display().newText(parent, {.text = text, .x = kMidX, .y = y, .font = font, .fontSize = size,
                                          .color = color, .width = kCardW - 80});
  t->setAnchor(0.5f, 0);
  return t;
}

// The card and its coloured head band; the band's title is the sheet's heading.
void drawCard(App& app, Group* view, float top, float height, const std::string& heading) {
  Display& d = app.display();
  auto card = d.newRoundedRect(view, kMidX, top + height / 2, kCardW, height, 22);
  card->setFillColor(kCard);
  auto band = d.newRoundedRect(view, kMidX, top + 50, kCardW, 100, 22);
  band->setFillColor(kBand);
  d.newRect(view, kMidX, top + 80, kCardW, 40)->setFillColor(kBand);  // square lower corners
  auto title = d.newText(view, heading, kMidX, top + 50, FontFace::SystemBold, 36);
  title->setFillColor(kWhite);
  title->setAnchor(0.5f, 0.5f);
}

// Only user_friends adds words, so {"public_profile", "user_friends"} reads "your public profile
// and your friend list", and an empty list leaves just the profile.
std::string permissionText(const std::vector<std::string>& permissions) {
  std::string out = "your public profile";
  for (auto& p : permissions)
    if (p == "user_friends") out += " and your friend list";
  return out;
}
}  // namespace

SocialSheet::SocialSheet(App& app, const std::string& name, Choice onChoice)
    : app_(app), onChoice_(std::move(onChoice)), screen_(app, name, {8, 10, 14, 190}, [this] { choose("cancel"); }) {}

void SocialSheet::choose(const std::string& id) {
  // Copied into a local list first, so the names stay valid if the callback destroys the sheet. On
  // the login sheet friends_ is empty, and so is this list.
  std::vector<std::string> ticked;
  for (std::size_t i = 0; i < friends_.size(); ++i)
    if (ticked_[i]) ticked.push_back(friends_[i]);
  auto choice = onChoice_;  // the choice may close this sheet
  if (choice) choice(id, ticked);
}

// The button's own id carries a "social " prefix, while the callback gets the bare one: "social
// send" on the button, "send" in choose.
void SocialSheet::addChoice(const std::string& id, const std::string& label, float y, bool primary) {
  ButtonOptions o;
  o.id = "social " + id;
  o.width = kCardW - 100, o.height = 88, o.cornerRadius = 14;
  o.fillDefault = primary ? kBand : Color{228, 230, 235, 255};
  o.fillOver = primary ? Color{45, 68, 118, 255} : Color{200, 203, 210, 255};
  o.label = label, o.font = FontFace::SystemBold, o.fontSize = 32;
  o.labelColorDefault = primary ? kWhite : kInk;
  o.labelColorOver = o.labelColorDefault;
  o.onRelease = [this, id](ButtonEvent&) {
    choose(id);
    return true;
  };
  Button::create(app_, screen_.get(), o)->setPosition(kMidX, y);
}

std::unique_ptr<SocialSheet> SocialSheet::login(App& app, const std::string& network, const std::string&,
                                                const std::vector<std::string>& permissions, Choice onChoice) {
  std::unique_ptr<SocialSheet> s(new SocialSheet(app, "social login sheet", std::move(onChoice)));
  Group* view = s->screen_.get();
  const float height = 640, top = kMidY - height / 2;
  drawCard(app, view, top, height, "Log in with " + network);
  words(app, view, "Lintrel would like to see " + permissionText(permissions) + ".", top + 140, 32, kInk);
  words(app, view, "It cannot post for you.", top + 240, 26, kMuted);
  auto rule = app.display().newLine(view, kMidX - kCardW / 2 + 40, top + 300, kMidX + kCardW / 2 - 40, top + 300);
  rule->color = kLine;
  rule->strokeWidth = 2;
  s->addChoice("allow", "Allow", top + 370, true);
  s->addChoice("refuse", "Don't Allow", top + 470, false);
  s->addChoice("cancel", "Cancel", top + 570, false);
  return s;
}

std::unique_ptr<SocialSheet> SocialSheet::requests(App& app, const std::string& title, const std::string& message,
                                                   const std::vector<std::string>& friends, Choice onChoice) {
  std::unique_ptr<SocialSheet> s(new SocialSheet(app, "social request dialog", std::move(onChoice)));
  Group* view = s->screen_.get();
  s->friends_ = friends;
  // One flag per friend at the same index; choose reads both lists together, so their lengths must
  // match.
  s->ticked_.assign(friends.size(), false);
  // Each friend adds an 84-unit row to 390 fixed units: three friends give 390 + 252 = 642,
  // centred on the screen.
  const float rowH = 84, height = 390 + rowH * static_cast<float>(friends.size()), top = kMidY - height / 2;
  drawCard(app, view, top, height, title);
  words(app, view, message, top + 130, 30, kInk);
  Display& d = app.display();
  for (std::size_t i = 0; i < friends.size(); ++i) {
    float y = top + 220 + rowH * static_cast<float>(i);
    auto mark = d.newRoundedRect(view, kMidX - kCardW / 2 + 80, y, 36, 36, 18);
    mark->setFillColor(kWhite);
    mark->setStrokeColor(kBand);
    mark->setStrokeWidth(3);
    ButtonOptions o;
    o.id = "friend " + std::to_string(i + 1);
    o.width = kCardW - 60, o.height = rowH - 10, o.cornerRadius = 10;
    o.fillDefault = {255, 255, 255, 0}, o.fillOver = {59, 89, 152, 40};
    o.label = friends[i], o.fontSize = 32;
    o.labelColorDefault = o.labelColorOver = kInk;
    // The raw pointer stays good after s is returned, since moving a unique_ptr leaves the object
    // where it is; the lambda shares ownership of the mark to recolour it.
    o.onRelease = [raw = s.get(), i, mark](ButtonEvent&) {
      raw->ticked_[i] = !raw->ticked_[i];
      mark->setFillColor(raw->ticked_[i] ? kBand : kWhite);
      return true;
    };
    Button::create(app, view, o)->setPosition(kMidX + 20, y);
  }
  // With three friends Send sits at top + 220 + 252 + 10 = top + 482 and Cancel at top + 578,
  // within the card's 642.
  float buttons = top + 220 + rowH * static_cast<float>(friends.size()) + 10;
  s->addChoice("send", "Send", buttons, true);
  s->addChoice("cancel", "Cancel", buttons + 96, false);
  return s;
}

}  // namespace eng
