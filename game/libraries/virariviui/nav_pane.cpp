// The navigation pane: a shade and eight buttons on the stage's front layer, with a caption layer of
// red lines and blue texts above it that explains the corner buttons.
#include <string_view>

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/helper/helper_pointer.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/navigation.hpp"

namespace lintrel {

namespace {
constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
constexpr eng::Color kCaptionBlue{0, 157, 255, 255};
constexpr eng::Color kCaptionRed{187, 1, 2, 255};
constexpr std::int64_t kFadeMs = 1000;
constexpr std::int64_t kDimMs = 2000;
constexpr float kDimAlpha = 0.3f;
constexpr float kCaptionSize = 30;

// Pictures given by path rather than by a theme key.
constexpr std::string_view kOwnPicture = "assets/";

// One row of the pane's button table. left and top give the box's corner, and action points to a
// Navigation method whose bool result becomes the result of the button's release.
struct PaneButton {
  const char* id;
  const char* image;  // a theme key, or a path under assets/
  const char* pressedImage;
  float size, left, top;
  const char* label;
  bool (Navigation::*action)();
};

void fadeTo(eng::App& app, eng::Owner owner, const std::shared_ptr<eng::DisplayObject>& object, float alpha,
            std::int64_t ms, std::int64_t delay = 0, std::function<void(eng::DisplayObject&)> done = {}) {
  eng::Tween t;
  t.alpha = alpha, t.time = ms, t.delay = delay, t.easing = eng::Easing::OutExpo;
  t.onComplete = std::move(done);
  app.transitions().to(owner, object, t);
}
}  // namespace

// Builds a pane from the bottom up: shade, buttons, then captions in a second group created later
// on the same front layer. showProfileState comes last because it dims or lights buttons and
// captions that must already exist.
void Navigation::showNavPane(NavPaneRequest request) {
  // Two panes never stand at once: one still up goes at once, without a word to its opener. One
  // already fading out finishes its fade and takes only its own layers with it.
  if (paneShown() && !pane_.closing) removePaneNow();

  auto& display = app_.display();
  pane_ = PaneState{};
  // The number tells panes apart, so the end of an older pane's fade can see that pane_ is no
  // longer its own. The fading layers are held by fadePane's callback, so the reset above does not
  // lose them.
  pane_.generation = ++paneCount_;
  pane_.navPaneGroup = display.newGroup(&app_.stage().front());
  pane_.navPaneGroup->name = "navigation pane";
  pane_.backOverrideTarget = request.backTarget;
  pane_.purge = request.purge;
  pane_.onNavClosed = std::move(request.onNavClosed);
  eng::Group& layer = *pane_.navPaneGroup;

  auto shade = display.newRect(&layer, kW / 2, kH / 2, kW, kH);
  shade->setFillColor({0, 0, 0, 255});
  shade->alpha = 0;
  // The shade starts at alpha 0, so this lets it take touches before the fade has made it visible.
  shade->hitTestable = true;
  // The pane is a layer of its own: what lies beneath takes no touches while it is up.
  shade->addTouchListener([](eng::TouchEvent&) { return true; });
  shade->addTapListener([](eng::TapEvent&) { return true; });
  fadeTo(app_, owner_, shade, 0.85f, kFadeMs);

  std::shared_ptr<eng::Button> settings, helper, back;
  buildPaneButtons(layer, settings, helper, back);

  pane_.navHelpGroup = display.newGroup(&app_.stage().front());
  pane_.navHelpGroup->name = "navigation captions";
  pane_.navHelpGroup->alpha = 0;
  eng::Group& help = *pane_.navHelpGroup;
  Caption settingsCaption = addCaption(help, 120, 180, 150, 220, 175, "Revsions and Perks", 180, 200);
  // Beside its button and ending at its stroke, where no box lies under its plate.
  const std::string rewards = "Reward Store";
  // Measured so that the text ends at x = 575 whatever its width, 5 short of the stroke's end at
  // 580; a width of 180 would start it at 395.
  float rewardsWidth = display.measurer().measureLine(eng::FontFace::System, kCaptionSize, rewards).x;
  addCaption(help, 610, 120, 590, 120, 580, rewards, 575 - rewardsWidth, 102);
  Caption backCaption = addCaption(help, 120, 1090, 300, 975, 325, "Back", 330, 955);
  addCaption(help, 680, 1090, 550, 1060, 533, "Cancel", 430, 1040);
  // Starts 300 ms late and runs for 700, so the captions finish together with the shade's 1000 ms
  // fade.
  fadeTo(app_, owner_, pane_.navHelpGroup, 1, 700, 300);

  showProfileState(request.backDisabled, *settings, settingsCaption, *helper, *back, backCaption);
}

void Navigation::buildPaneButtons(eng::Group& layer, std::shared_ptr<eng::Button>& settings,
                                  std::shared_ptr<eng::Button>& helper, std::shared_ptr<eng::Button>& back) {
  static const PaneButton kButtons[] = {
      {"nav settings", "nav_menu_settings", "nav_menu_settings_over", 140, 50, 50, "", &Navigation::navigateSettings},
      {"nav rewards", "nav_menu_rewards", "nav_menu_rewards", 140, kW - 190, 50, "", &Navigation::navigateRewardStore},
      {"nav home", "nav_menu_big_home", "nav_menu_big_home_over", S_boxSize, S_box1X, S_box1Y, "Home",
       &Navigation::navigateHome},
      {"nav helper", "nav_the_helper", "nav_the_helper_over", S_boxSize, S_box2X, S_box2Y, "The Helper",
       &Navigation::showHelper},
      {"nav profiles", "menu_choose_profile_button", "menu_choose_profile_button_over", S_boxSize, S_box3X, S_box3Y,
       "Profiles", &Navigation::navigateChangeProfile},
      {"nav main menu", "assets/themes/material/nav_menu_big_menu.png",
       "assets/themes/material/nav_menu_big_menu_over.png", S_boxSize, S_box4X, S_box4Y, "Main Menu",
       &Navigation::navigateToMenu},
      {"nav cancel", "menu_cancel_button", "menu_cancel_button_over", 140, 610, kH - 190, "",
       &Navigation::cancelNavigation},
      {"nav back", "menu_back_med_button", "menu_back_med_button_over", 140, 50, kH - 190, "",
       &Navigation::navigateBack},
  };
  auto& theme = app_.module<Theme>();
  for (const PaneButton& spec : kButtons) {
    eng::ButtonOptions o;
    o.id = spec.id;
    auto picture = [&theme](std::string_view name) {
      // Names that begin with assets/ are used as paths; the others are looked up in the theme.
      return name.starts_with(kOwnPicture) ? std::string(name) : theme[std::string(name)];
    };
    o.defaultFile = picture(spec.image);
    o.overFile = picture(spec.pressedImage);
    o.width = o.height = spec.size;
    o.label = spec.label;
    o.fontSize = 30;
    o.labelYOffset = 60;
    o.labelColorDefault = kCaptionBlue;
    o.labelColorOver = {0, 0, 0, 255};
    auto action = spec.action;
    o.onRelease = [this, action](eng::ButtonEvent&) { return (this->*action)(); };
    auto button = eng::Button::create(app_, &layer, o);
    // A button is placed by its centre while the table gives corners: nav home, at 150, 240 with
    // size 240, is centred at 270, 360.
    button->x = spec.left + spec.size / 2, button->y = spec.top + spec.size / 2;
    std::string id = spec.id;
    // These ids must match the table: a renamed one would leave its pointer null, and showNavPane
    // dereferences all three.
    if (id == "nav settings") settings = button;
    if (id == "nav helper") helper = button;
    if (id == "nav back") back = button;
  }
}

// Draws a red line from (x1, y1) to a bend at (ex, ey) and on level to strokeEndX, with the text
// on a plate beside it. The plate is made before the text so that the text is drawn over it.
Navigation::Caption Navigation::addCaption(eng::Group& layer, float x1, float y1, float ex, float ey,
                                           float strokeEndX, const std::string& text, float textX, float textY) {
  auto& display = app_.display();
  Caption c;
  c.line = display.newLine(&layer, x1, y1, ex, ey);
  // Points count from the line's start: the settings caption starts at 120, 180, bends at 150, 220
  // and ends at x = 175, so 55, 40 is added here.
  c.line->points.push_back({strokeEndX - x1, ey - y1});
  c.line->color = kCaptionRed;
  c.line->strokeWidth = 4;
  // The plate keeps the caption readable where it crosses a box (the rewards caption does).
  constexpr float kFontSize = kCaptionSize, kPadX = 10, kPadY = 4;
  // The plate is sized from the measured text, because the text box itself is 675 wide and would
  // make it far too long.
  float inkWidth = display.measurer().measureLine(eng::FontFace::System, kFontSize, text).x;
  float lineHeight = display.measurer().lineHeight(eng::FontFace::System, kFontSize);
  auto plate = display.newRoundedRect(&layer, 0, 0, inkWidth + 2 * kPadX, lineHeight + 2 * kPadY, 10);
  plate->setAnchor(0, 0);
  plate->x = textX - kPadX, plate->y = textY - kPadY;
  plate->setFillColor({8, 12, 20, 230});
  c.plate = plate;
  eng::TextOptions t;
  t.text = text, t.fontSize = kFontSize, t.color = kCaptionBlue, t.align = eng::TextAlign::Left;
  t.width = kW - 125, t.height = 300;
  c.text = display.newText(&layer, t);
  c.text->setAnchor(0, 0);
  c.text->x = textX, c.text->y = textY;
  return c;
}

// Without a profile only the settings button and its caption are dimmed, and the method returns
// before it reads backDisabled. With one, settings and helper light up and Back follows the flag.
void Navigation::showProfileState(bool backDisabled, eng::Button& settings, const Caption& settingsCaption,
                                  eng::Button& helper, eng::Button& back, const Caption& backCaption) {
  auto dim = [this](eng::Button& button, const Caption& caption) {
    button.setEnabled(false);
    // The caption's parts are dimmed one by one, since the caption layer also holds captions that
    // must stay bright.
    for (std::shared_ptr<eng::DisplayObject> o : {button.shared_from_this(),
                                                  std::shared_ptr<eng::DisplayObject>(caption.line), caption.plate,
                                                  std::shared_ptr<eng::DisplayObject>(caption.text)})
      fadeTo(app_, owner_, o, kDimAlpha, kDimMs);
  };
  auto light = [this](eng::Button& button) {
    button.setEnabled(true);
    fadeTo(app_, owner_, button.shared_from_this(), 1, kDimMs);
  };
  if (!app_.module<Virarivi>().getCurrentProfile()) {
    // Without a profile there is nothing to set up; The Helper and Back stay as built.
    dim(settings, settingsCaption);
    return;
  }
  light(settings);
  light(helper);
  if (backDisabled) {
    dim(back, backCaption);
  } else {
    light(back);
  }
}

// The opener is notified before the fade starts, and the helper is shown without waiting for the
// fade to end.
bool Navigation::showHelper() {
  notifyClosed(false);
  if (paneShown()) fadePane();
  app_.module<HelperPointer>().showHelper();
  return true;
}

void Navigation::fadePane() {
  if (pane_.closing) return;  // already on its way out
  pane_.closing = true;
  // Copies are taken now because a new pane may replace pane_ during the fade. If pane 4 opens
  // while pane 3 fades, the callback removes the layers of 3, finds 4 in pane_.generation and
  // leaves that state alone.
  int generation = pane_.generation;
  eng::GroupPtr paneLayer = pane_.navPaneGroup, helpLayer = pane_.navHelpGroup;
  // The captions may still be fading in towards 1, which would work against the fade to 0 started
  // next.
  app_.transitions().cancelTarget(helpLayer.get());
  fadeTo(app_, owner_, helpLayer, 0, kFadeMs);
  fadeTo(app_, owner_, paneLayer, 0, kFadeMs, 0, [this, generation, paneLayer, helpLayer](eng::DisplayObject&) {
    paneLayer->removeSelf();
    helpLayer->removeSelf();
    // A pane opened during the fade keeps its own state.
    if (pane_.generation == generation) pane_ = PaneState{};
  });
}

// Takes both layers off at once, with no fade and no call to onNavClosed. The pointers are tested
// because pane_ may be empty.
void Navigation::removePaneNow() {
  if (pane_.navPaneGroup) pane_.navPaneGroup->removeSelf();
  if (pane_.navHelpGroup) pane_.navHelpGroup->removeSelf();
  pane_ = PaneState{};
}

}  // namespace lintrel
