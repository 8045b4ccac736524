/*
 * Builds the match-setup panel and drives a search from the first press until a match is found or
 * the queue is left. A press goes through createNewMatch, which may ask for confirmation first,
 * then startSearch moves the pressed button into the corner and search hands the request to
 * Multiplayer2 and its answers to MatchPrompt. Those answers return as callbacks, which either
 * accept the match, go back to the choices and search again, or undo the search. showCreateMatch
 * has to run first, as it makes the group, buttons and boxes the rest works on, and searching_
 * decides whether late callbacks may still act.
 */
#include "game/virarivi/multiplayer/creatematch.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "engine/display/display_object.hpp"
#include "engine/native/alerts.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/game_network/gc_multiplayer.hpp"
#include "game/libraries/match_service/match_alerts.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/social/invitations.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/dialog_strings.hpp"
#include "game/libraries/virariviui/match_prompt.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "game/virarivi/multiplayer/matchfound.hpp"

namespace lintrel {

namespace {
constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
constexpr const char* kSceneKey = "virarivi.multiplayer.multiplaytype";
const eng::Color kBlue{0, 157, 255, 255};
// Where a running search's button stands: left of the chosen game-type box in the corner.
constexpr float kQueuedLeft = kW - 570, kQueuedTop = kH - 290;
// Trailing spaces give the labels of a set the same number of characters, so the text keeps its
// length while the dots run.
const char* const kQueuedLabels[] = {"Queued   ", "Queued.  ", "Queued.. ", "Queued..."};
const char* const kInvitingLabels[] = {"Inviting   ", "Inviting.  ", "Inviting.. ", "Inviting..."};
const eng::Easing kEase = eng::Easing::OutExpo;
// The panels' bottom lines stand above the game-type scene's lower red rule (y 955).
constexpr float kBottomLineY = 900;
}  // namespace

// Transitions and timers started here carry owner_. removeDetail cancels the transitions by that
// owner, while the label timer is cancelled by its own id in connectTimer.
CreateMatch::CreateMatch(eng::App& app) : app_(app), owner_(app.newOwner()) {}

// Replaces any earlier panel and returns the new group, which starts at alpha 0 and fades in over
// 500 ms. The old state is cleared before the panel is built, because the builders fill the same
// fields again.
std::shared_ptr<eng::Group> CreateMatch::showCreateMatch(const std::string& type) {
  removeDetail();
  gameType = type;
  auto& d = app_.display();
  chooseGroup_ = d.newGroup();
  chooseGroup_->alpha = 0;
  choiceArea_ = d.newGroup(chooseGroup_.get());
  queuedView_.reset();
  codeText_.reset();
  // casual_, ranked_, turns_ and stakes_ are plain pointers into boxes_, so they have to be nulled
  // together with it. The panel built next sets only its own, and the choosers test for null.
  boxes_.clear();
  casual_ = ranked_ = nullptr;
  for (auto*& b : turns_) b = nullptr;
  for (auto*& b : stakes_) b = nullptr;
  // Must be false before the boxes are built, since mark leaves a box disabled while a search
  // runs.
  searching_ = false;
  if (type == S_multiRankedBuyIn)
    buildBuyInPanel();
  else
    buildCasualPanel();
  const std::string cancelKey = app_.module<Theme>()["mini_cancel"];
  cancelButton_ = eng::Button::create(app_, chooseGroup_.get(),
                                      {.id = "search cancel", .defaultFile = cancelKey,
                                       .overFile = app_.module<Theme>()["mini_cancel_over"], .width = 60, .height = 60,
                                       .onRelease = [this](eng::ButtonEvent&) {
                                         cancelSearch();
                                         return true;
                                       }});
  cancelButton_->x = kW - 402 + 30, cancelButton_->y = kH - 280 + 30;
  // Stays unseen and disabled until a search has moved its button into the corner; startSearch
  // then fades it in.
  cancelButton_->alpha = 0;
  cancelButton_->setEnabled(false);
  app_.transitions().to(owner_, chooseGroup_, {.alpha = 1.0f, .time = 500, .easing = kEase});
  return chooseGroup_;
}

// Sets up the panel for the types without a stake. It ends with chooseCasual, which marks the box
// and enables the search buttons, so both boxes and buttons must exist by then.
void CreateMatch::buildCasualPanel() {
  auto& d = app_.display();
  d.newText(choiceArea_.get(), {.text = "Choose a game type. Ranked games will affect your rating.",
                                            .x = kW / 2, .y = 230, .fontSize = 30, .width = 700});
  auto bracket = app_.module<Multiplayer2>().getLevelBracket();
  // The address stays good while boxes_ grows, because the vector holds pointers to the boxes and
  // not the boxes themselves.
  casual_ = &addBox("casual", "Casual (all levels)", 175, 330, [this] { chooseCasual(); });
  // Without a bracket the label falls back to "Ranked", which gives "Ranked Bracket".
  ranked_ = &addBox("ranked", (bracket ? bracket->label : std::string("Ranked")) + " Bracket", 175, 410,
                    [this] { chooseRanked(); });
  const bool android = app_.module<Virarivi>().deviceIsAndroid();
  d.newText(choiceArea_.get(), {.text = android ? "Ranked play requires your Google Play account."
                                                : "Ranked play requires your Game Center account.",
                                .x = kW / 2, .y = kBottomLineY, .fontSize = 25});
  // Best of five gets one centred Find Match button; the other types built here also get Private
  // Match beside it.
  addSearchButtons(gameType != S_multiBestFive, gameType == S_multiBestFive);
  chooseCasual();
}

// Sets up the panel with turns and stake. There is no Casual or Ranked box here, so matchType is
// fixed at once and casual_ and ranked_ stay null.
void CreateMatch::buildBuyInPanel() {
  auto& d = app_.display();
  auto& theme = app_.module<Theme>();
  matchType = S_rankedMatchType;
  turnsSelected = 3, rpSelected = 500;
  auto bracket = app_.module<Multiplayer2>().getLevelBracket();
  d.newText(choiceArea_.get(),
            {.text = "Ranked Buy In requires players to purchase entry. Win 85% of the total buy in, or 100% for a "
                     "sweep. Loser receives any remaining Reward Points.",
             .x = kW / 2, .y = 260, .fontSize = 25, .width = 700});
  // The order here must match the lists in chooseTurns and chooseStake, which find a box by its
  // index.
  const int turns[] = {3, 5, 7};
  const int stakes[] = {500, 1000, 2000};
  for (int i = 0; i < 3; ++i) {
    // The rows stand at y 370, 445 and 520.
    const float y = 370 + 75.0f * static_cast<float>(i);
    const int t = turns[i], rp = stakes[i];
    turns_[i] = &addBox("turns " + std::to_string(t), "Best of " + std::to_string(t), 125, y,
                        [this, t] { chooseTurns(t); });
    // The text starts at x 475 + 45 = 520, and the leading spaces leave room for the 30-wide icon
    // placed at x 535.
    stakes_[i] = &addBox("stake " + std::to_string(rp), "     " + addCommas(static_cast<long long>(rp)), 475, y,
                         [this, rp] { chooseStake(rp); });
    auto icon = d.newImageRect(choiceArea_.get(), theme["reward_points"], 30, 30);
    icon->x = 475 + 60, icon->y = y;
  }
  const auto balance = static_cast<double>(app_.module<Virarivi>().globals().rewardPointBalance);
  auto line = d.newText(choiceArea_.get(), {.text = "Balance:", .x = 100, .y = kBottomLineY, .fontSize = 25,
                                            .align = eng::TextAlign::Left});
  line->setAnchor(0, 0.5f);
  auto icon = d.newImageRect(choiceArea_.get(), theme["reward_points"], 30, 30);
  // Icon and amount follow the measured width of the word. If it is 110 wide, the icon stands at
  // 100 + 110 + 25 = 235 and the amount starts at 260.
  icon->x = 100 + line->width() + 25, icon->y = kBottomLineY;
  auto amount = d.newText(choiceArea_.get(), {.text = addCommas(balance), .x = icon->x + 25, .y = kBottomLineY,
                                              .fontSize = 25, .align = eng::TextAlign::Left});
  amount->setAnchor(0, 0.5f);
  auto label = d.newText(choiceArea_.get(), {.text = bracket ? bracket->label : std::string(), .x = kW - 100,
                                             .y = kBottomLineY, .fontSize = 25, .align = eng::TextAlign::Right});
  label->setAnchor(1, 0.5f);
  addSearchButtons(false, true);
  // Going through the choosers, and not only setting the fields, is what draws the X on the boxes
  // for 3 and 500.
  chooseTurns(3);
  chooseStake(500);
}

void CreateMatch::addSearchButtons(bool withPrivate, bool centred) {
  // Dropped first so that a panel without a private button doesn't keep the one of an earlier
  // panel; the other methods take null to mean there is none.
  privateButton_.reset();
  if (centred) {
    createButton_ = searchButton("find match", "Find Match", "large_find_button", kW / 2 - 120, kH / 2 + 10, false);
  } else {
    // With 240-wide buttons the pair spans kW/2 - 250 to kW/2 - 10 and kW/2 + 10 to kW/2 + 250, so
    // it is centred with a gap of 20.
    createButton_ = searchButton("find match", "Find Match", "large_find_button", kW / 2 - 250, kH / 2 - 25, false);
  }
  if (withPrivate)
    privateButton_ = searchButton("private match", "Private Match", "multi_widget_button", kW / 2 + 10, kH / 2 - 25, true);
  // cancelSearch sends the buttons back to these places, so they are noted before any search moves
  // them.
  homeX_[0] = createButton_->x, homeY_[0] = createButton_->y;
  if (privateButton_) homeX_[1] = privateButton_->x, homeY_[1] = privateButton_->y;
}

std::shared_ptr<eng::Button> CreateMatch::searchButton(const std::string& id, const std::string& label,
                                                       const std::string& key, float left, float top,
                                                       bool privateKind) {
  auto& theme = app_.module<Theme>();
  auto b = eng::Button::create(app_, chooseGroup_.get(),
                               {.id = id, .defaultFile = theme[key], .overFile = theme[key + "_over"], .width = 240,
                                .height = 240, .label = label, .labelColorDefault = kBlue, .fontSize = 30,
                                .labelYOffset = 80, .onRelease = [this, privateKind](eng::ButtonEvent&) {
                                  createNewMatch(privateKind);
                                  return true;
                                }});
  // The position is the button's centre, so half of its 240 is added to the left and top edges.
  b->x = left + 120, b->y = top + 120;
  return b;
}

// Adds a labelled box and returns a reference that holds until boxes_ is cleared. The button
// itself is made by mark, so a box has none until that call.
CreateMatch::Box& CreateMatch::addBox(const std::string& id, const std::string& label, float x, float y,
                                      std::function<void()> action) {
  auto box = std::make_unique<Box>();
  box->id = id, box->x = x, box->y = y, box->action = std::move(action);
  auto text = app_.display().newText(choiceArea_.get(), {.text = label, .x = x + 45, .y = y, .fontSize = 30,
                                                          .align = eng::TextAlign::Left});
  text->setAnchor(0, 0.5f);
  boxes_.push_back(std::move(box));
  mark(*boxes_.back(), false);
  return *boxes_.back();
}

void CreateMatch::mark(Box& box, bool marked) {
  // Built anew with its state: marked boxes show the other picture and an X, and can't be pressed.
  auto& theme = app_.module<Theme>();
  // A box is marked again and again as choices change, and without this the old picture would stay
  // under the new one.
  if (box.button) box.button->removeSelf();
  const std::string plain = theme["perk_check"], over = theme["perk_check_over"];
  box.marked = marked;
  box.button = eng::Button::create(app_, choiceArea_.get(),
                                   {.id = box.id, .defaultFile = marked ? over : plain, .overFile = marked ? plain : over,
                                    .width = 50, .height = 50, .label = marked ? "X" : "", .fontSize = 40,
                                    .onRelease = [action = box.action](eng::ButtonEvent&) {
                                      action();
                                      return true;
                                    }});
  box.button->x = box.x, box.button->y = box.y;
  box.button->setEnabled(!marked && !searching_);
}

// Relies on each box having a button, which addBox ensures by marking it at once.
void CreateMatch::setBoxesEnabled(bool enabled) {
  for (auto& b : boxes_) b->button->setEnabled(enabled);
}

// Casual play allows both kinds of search, so this also undoes the dimming that chooseRanked gives
// the private button. The null tests cover panels without these boxes or buttons.
void CreateMatch::chooseCasual() {
  matchType = S_casualMatchType;
  if (casual_) mark(*casual_, true);
  if (ranked_) mark(*ranked_, false);
  if (createButton_) createButton_->setEnabled(true), createButton_->alpha = 1;
  if (privateButton_) privateButton_->setEnabled(true), privateButton_->alpha = 1;
}

void CreateMatch::chooseRanked() {
  // The choice goes on at once and does not wait for the outcome of the login.
  app_.module<GcMultiplayer>().playerLogin();
  matchType = S_rankedMatchType;
  if (ranked_) mark(*ranked_, true);
  if (casual_) mark(*casual_, false);
  if (createButton_) createButton_->setEnabled(true), createButton_->alpha = 1;
  // Private matches are casual only. cancelSearch brings the button back with the same 0.4 when
  // Ranked is marked.
  if (privateButton_) privateButton_->setEnabled(false), privateButton_->alpha = 0.4f;
}

// Rebuilds all three boxes so that just one carries the mark: 5 marks the second and clears the
// others. A value outside the list would leave none marked.
void CreateMatch::chooseTurns(int t) {
  turnsSelected = t;
  const int all[] = {3, 5, 7};
  for (int i = 0; i < 3; ++i)
    if (turns_[i]) mark(*turns_[i], all[i] == t);
}

// Works like chooseTurns, and the amount kept here is also the balance asked for when the buy-in
// is confirmed.
void CreateMatch::chooseStake(int rp) {
  rpSelected = rp;
  const int all[] = {500, 1000, 2000};
  for (int i = 0; i < 3; ++i)
    if (stakes_[i]) mark(*stakes_[i], all[i] == rp);
}

// Starts a search, or for the two paid types first asks for confirmation and returns. The alert
// answers later, so the search then starts from its callback. Once the matching Checked flag is
// true, a press goes straight to the search.
void CreateMatch::createNewMatch(bool privateSearch) {
  using namespace virariviprofile;
  auto& service = app_.module<Multiplayer2>();
  // Read anew on each call, so the test uses the balance at the moment the alert is answered and
  // not when it was opened.
  auto balance = [this] { return static_cast<double>(app_.module<Virarivi>().globals().rewardPointBalance); };
  if (gameType == S_multiBestFive && !best5Checked) {
    app_.alerts().show(S_bestFiveBuyIn_Title, S_bestFiveBuyIn_Message, {S_bestFiveBuyIn_OK, S_bestFiveBuyIn_Cancel},
                       [this, balance](int button) {
                         // Button 1 is the first label, the OK one; another answer leaves the
                         // panel as it was and the flag unset.
                         if (button != 1) return;
                         // Exactly 100 is enough, 99 is not.
                         if (balance() < 100) {
                           app_.alerts().show(S_bestFiveNotEnough_Title, S_bestFiveNotEnough_Message,
                                              {S_bestFiveNotEnough_OK});
                           return;
                         }
                         best5Checked = true;
                         // The search is public, as the panels of the paid types have no private
                         // button.
                         startSearch(false);
                       });
    return;
  }
  if (gameType == S_multiRankedBuyIn && !rankedBuyInChecked) {
    app_.alerts().show(S_rankedBuyIn_Title, S_rankedBuyIn_Message, {S_rankedBuyIn_OK, S_rankedBuyIn_Cancel},
                       [this, balance](int button) {
                         if (button != 1) return;
                         // A balance equal to the stake will do: with 500 chosen, 500 passes and
                         // 499 is refused.
                         if (balance() < rpSelected) {
                           app_.alerts().show(S_rankedBuyInNotEnoughLeaving_Title,
                                              S_rankedBuyInNotEnoughLeaving_Message,
                                              {S_rankedBuyInNotEnoughLeaving_OK});
                           return;
                         }
                         rankedBuyInChecked = true;
                         startSearch(false);
                       });
    return;
  }
  if (gameType == S_multiRankedBuyIn) service.chooseRankedBuyIn(turnsSelected, rpSelected);
  startSearch(privateSearch);
}

// Turns the panel into its searching state and begins the search. The button of the chosen kind
// must exist, so a private search needs a panel built with the private button. A second call
// during a search does nothing.
void CreateMatch::startSearch(bool privateSearch) {
  if (searching_) return;
  auto& service = app_.module<Multiplayer2>();
  // findMatch is not given the turns or the stake, so the service has to hold them before search
  // runs.
  if (gameType == S_multiRankedBuyIn) service.chooseRankedBuyIn(turnsSelected, rpSelected);
  searching_ = true;
  privateSearch_ = privateSearch;
  publicGame = !privateSearch;
  setBoxesEnabled(false);
  auto& tr = app_.transitions();
  eng::Button* moved = privateSearch ? privateButton_.get() : createButton_.get();
  std::shared_ptr<eng::Button> movedPtr = privateSearch ? privateButton_ : createButton_;
  std::shared_ptr<eng::Button> other = privateSearch ? createButton_ : privateButton_;
  // Null on panels with a single centred button.
  if (other) {
    other->setEnabled(false);
    tr.to(owner_, other, {.alpha = 0.0f, .time = 300, .delay = 300, .easing = kEase});
  }
  moved->setEnabled(false);
  // The target is the centre of a 240-wide button whose left edge is kQueuedLeft, so x becomes kW
  // - 570 + 120 = kW - 450.
  tr.to(owner_, movedPtr, {.x = kQueuedLeft + 120, .y = kQueuedTop + 120, .time = 300, .delay = 300, .easing = kEase,
                           .onComplete = [this](eng::DisplayObject&) {
                             // The delay and the move take 600 ms together, and the search may
                             // have ended in that time; the cancel button must not appear then.
                             if (!searching_ || !cancelButton_) return;
                             cancelButton_->setEnabled(true);
                             // It lies within the moved button's area, x kW - 402 to kW - 342
                             // inside kW - 570 to kW - 330, so it has to be in front to be seen
                             // and pressed.
                             cancelButton_->toFront();
                             app_.transitions().to(owner_, cancelButton_,
                                                   {.alpha = 1.0f, .time = 500, .delay = 300, .easing = kEase});
                           }});
  labelStep_ = 1;
  // An id of 0 means no timer. Cancelling the last one keeps two timers from advancing the same
  // label.
  if (connectTimer) app_.timers().cancel(connectTimer);
  connectTimer = app_.timers().performWithDelay(owner_, 500, [this] { tickLabel(); }, eng::Timers::kForever);
  // Runs at once, while the button is still waiting to move, so answers can arrive before the
  // cancel button shows.
  search();
}

// Puts the request into the queue, and is called again to requeue after an opponent leaves. The
// prompt's callbacks are set before findMatch so that they are in place when an answer comes.
// gameType, matchType and publicGame are read from the fields, so a requeue asks for the same kind
// of match.
void CreateMatch::search() {
  auto& prompt = app_.module<MatchPrompt>();
  prompt.onMatchQueueAccept = [this] { onQueueAccepted(); };
  prompt.onMatchQueueLeave = [this] { cancelSearch(); };
  prompt.onMatchQueueOtherGuyLeave = [this] { otherGuyLeft(); };
  app_.module<Multiplayer2>().findMatch(
      gameType, matchType, !publicGame, [this](const std::string& room) { showQueuedView(room); },
      [&prompt](const MatchRecord& record) { prompt.matchQueueJoinGame(record); },
      [this](int failure, int result) { onSearchAbort(failure, result); });
}

// Shows the next label every 500 ms. From labelStep_ 1 the indexes run 1, 2, 3, 0, 0 and then 1
// again: at step 4 the bare text shows and the step returns to 0, which shows it once more.
void CreateMatch::tickLabel() {
  eng::Button* moved = privateSearch_ ? privateButton_.get() : createButton_.get();
  const char* const* labels = privateSearch_ ? kInvitingLabels : kQueuedLabels;
  int shown = 0;
  if (labelStep_ < 4) {
    shown = labelStep_++;
  } else {
    labelStep_ = 0;
  }
  if (moved) moved->setLabel(labels[shown]);
}

// For other combinations showQueuedView returns early, so the choices stay on screen during the
// search.
bool CreateMatch::offersCode() const {
  return matchType == S_casualMatchType && (gameType == S_multiDeathMatch || gameType == S_multiBestThree);
}

// Swaps the choices for the queued text and invitation once a room is joined. It does nothing
// after removeDetail has dropped the group.
void CreateMatch::showQueuedView(const std::string&) {
  if (!offersCode() || !chooseGroup_) return;
  auto& d = app_.display();
  auto& tr = app_.transitions();
  // Hidden as well as faded once the fade ends; showChoices has to set visible again before fading
  // back in.
  tr.to(owner_, choiceArea_, {.alpha = 0.0f, .time = 800, .easing = kEase,
                              .onComplete = [](eng::DisplayObject& o) { o.visible = false; }});
  // A requeue comes here again while the hidden view of the last room still exists.
  if (queuedView_) queuedView_->removeSelf();
  queuedView_ = d.newGroup(chooseGroup_.get());
  queuedView_->alpha = 0;
  const bool isPublic = publicGame;
  d.newText(queuedView_.get(),
            {.text = isPublic ? "You are now queued. You can leave this screen or even start a Solo game and will be "
                                "prompted when an opponent is found.\n\nYou can also use the invite code to invite "
                                "a friend."
                              : "Send the invitation code to your opponent. You can leave this screen or even start a "
                                "Solo game and will be prompted when the invitation is accepted.",
             .x = kW / 2, .y = 320, .fontSize = 30, .width = 700});
  // The code, its heading and the invitations show once the room has a code.
  auto codePart = d.newGroup(queuedView_.get());
  d.newText(codePart.get(), {.text = isPublic ? "Optional Invite Code" : "Invitation Code", .x = kW / 2, .y = 480,
                             .font = eng::FontFace::SystemBold, .fontSize = 35});
  inviteCode = app_.module<Multiplayer2>().inviteCode();
  codeText_ = d.newText(codePart.get(), {.text = inviteCode, .x = kW / 2, .y = 540,
                                         .font = eng::FontFace::SystemBold, .fontSize = 45, .color = kBlue});
  // An empty code hides heading, code and invite buttons together, as all of them are children of
  // codePart.
  codePart->visible = !inviteCode.empty();
  // The server writes the code into the room's record, which arrives just after the seat.
  std::weak_ptr<eng::Group> part = codePart;
  // Looks 50 times at 100 ms, so for about 5 seconds, and acts only on a code that differs from
  // the one shown. The weak pointer keeps this timer from holding the group alive after the view
  // is gone.
  app_.timers().performWithDelay(
      owner_, 100,
      [this, part] {
        const std::string& code = app_.module<Multiplayer2>().inviteCode();
        if (!codeText_ || code.empty() || code == inviteCode) return;
        inviteCode = code;
        codeText_->setText(code);
        if (auto shown = part.lock()) shown->visible = true;
      },
      50);
  auto& theme = app_.module<Theme>();
  auto addInvite = [&](const char* id, const char* label, float x, std::function<void()> action) {
    auto b = eng::Button::create(app_, codePart.get(),
                                 {.id = id, .defaultFile = theme["header_small_empty"],
                                  .overFile = theme["header_small_empty_over"], .width = 140, .height = 140,
                                  .label = label, .fontSize = 33, .onRelease = [action](eng::ButtonEvent&) {
                                    action();
                                    return true;
                                  }});
    b->x = x, b->y = 670;
  };
  // At 140 wide and 90 either side of the middle, the two buttons leave a gap of 40.
  addInvite("text invite", "Text", kW / 2 - 90, [this] { textInvite(); });
  addInvite("email invite", "Email", kW / 2 + 90, [this] { emailInvite(); });
  tr.to(owner_, queuedView_, {.alpha = 1.0f, .time = 800, .easing = kEase});
}

// inviteCode is read at the press, so the message carries a code that came in after the view was
// drawn.
void CreateMatch::textInvite() { textGameInvite(app_, inviteCode, gameType); }

void CreateMatch::emailInvite() { emailGameInvite(app_, inviteCode, gameType); }

// Only hides the queued view; the next showQueuedView removes it. visible must be set here because
// the earlier fade-out ended by clearing it.
void CreateMatch::showChoices() {
  if (queuedView_) queuedView_->visible = false;
  if (choiceArea_) {
    choiceArea_->visible = true;
    app_.transitions().to(owner_, choiceArea_, {.alpha = 1.0f, .time = 800, .easing = kEase});
  }
}

// Handles the player's acceptance, which can come while another scene is current. The handlers for
// a departing opponent and for an expired wait are set first, and both lead to
// opponentLeftBeforeStart.
void CreateMatch::onQueueAccepted() {
  app_.module<Multiplayer2>().setOnOpponentLeftRoom(eng::kAppOwner, [this] { opponentLeftBeforeStart(); });
  auto& found = app_.module<MatchFound>();
  found.onWaitExpired = [this] { opponentLeftBeforeStart(); };
  // Hidden and not removed, so that opponentLeftBeforeStart can bring the same panel back.
  if (chooseGroup_) chooseGroup_->visible = false;
  // From another scene this only navigates to the game-type scene and returns; the found match is
  // not shown from this call.
  if (app_.scenes().currentKey() != kSceneKey) {
    app_.module<Navigation>().navigate(std::string(kSceneKey));
    return;
  }
  found.showMatchFound([this] { clearMultiplayer(); });
}

// Undoes an accepted match that has not begun: drops the scheduled start, gives the fee back and
// tells the player. Only when the alert is closed does it restore the panel, leave the room and
// search again.
void CreateMatch::opponentLeftBeforeStart() {
  auto& found = app_.module<MatchFound>();
  found.removeDetail();  // drops a start the owner had scheduled
  auto& service = app_.module<Multiplayer2>();
  // Cleared before the refund and the alert, so that the room can't report the same departure here
  // again.
  service.setOnOpponentLeftRoom(eng::kAppOwner, nullptr);
  refundMatchFee(app_);
  using namespace virariviprofile;
  app_.alerts().show(S_multiOppLeaveQueue_Title, S_multiOppLeaveQueue_Message, {S_multiOppLeaveQueue_OK},
                     [this](int) {
                       app_.module<MatchFound>().removeDetail();
                       if (chooseGroup_) chooseGroup_->visible = true;
                       showChoices();
                       if (auto& un = app_.module<MatchFound>().matchFoundUncleanup) un();
                       app_.module<Multiplayer2>().leaveRoom();
                       // searching_ is still true unless the search was ended in the meantime, for
                       // instance by cancelSearch while the alert was open. The old room is left
                       // before a new one is sought.
                       if (searching_) search();
                     });
}

// Goes back into the queue without an alert or a refund, unlike opponentLeftBeforeStart.
void CreateMatch::otherGuyLeft() {
  showChoices();
  app_.module<Multiplayer2>().leaveRoom();
  if (searching_) search();
}

// Reports the failure first, then takes the same way out as a cancel, including the refund and the
// return of the buttons.
void CreateMatch::onSearchAbort(int failure, int) {
  runtimeMatchAbort(app_, failure);
  cancelSearch();
}

// Ends the search for the cancel button, the prompt's leave answer and a failed search alike. It
// leaves the room, refunds the fee and puts the panel back as it was before startSearch.
void CreateMatch::cancelSearch() {
  showChoices();
  auto& service = app_.module<Multiplayer2>();
  // An empty handler goes in before leaveRoom, so that leaving can't start the requeue of
  // opponentLeftBeforeStart.
  service.setOnOpponentLeftRoom(eng::kAppOwner, [] {});
  service.leaveRoom();
  refundMatchFee(app_);
  searching_ = false;
  auto& tr = app_.transitions();
  auto restore = [this, &tr](const std::shared_ptr<eng::Button>& b, int home, bool enabled, float alpha) {
    if (!b) return;
    // Stops a move still under way towards the corner, which would otherwise compete with the way
    // back.
    tr.cancelTarget(b.get());
    b->setEnabled(enabled);
    tr.to(owner_, b, {.x = homeX_[home], .y = homeY_[home], .alpha = alpha, .time = 300, .delay = 300, .easing = kEase,
                      .onComplete = [this](eng::DisplayObject&) {
                        // The labels change back on arrival. The label timer is cancelled further
                        // down, before this can run, so no tick writes over them.
                        if (createButton_) createButton_->setLabel("Find Match");
                        if (privateButton_) privateButton_->setLabel("Private Match");
                      }});
  };
  // With Ranked marked the private button returns disabled at 0.4; otherwise it returns enabled at
  // 1.
  const bool rankedMarked = ranked_ && ranked_->marked;
  restore(createButton_, 0, true, 1.0f);
  restore(privateButton_, 1, !rankedMarked, rankedMarked ? 0.4f : 1.0f);
  if (cancelButton_) {
    // Without this a fade-in already begun would bring the button back after its alpha is set to
    // 0.
    tr.cancelTarget(cancelButton_.get());
    cancelButton_->alpha = 0;
    cancelButton_->setEnabled(false);
  }
  if (connectTimer) app_.timers().cancel(connectTimer);
  connectTimer = 0;
  for (auto& b : boxes_) b->button->setEnabled(true);
}

// Leaves the rest of the panel alone. With the pointer null, the choosers and cancelSearch pass
// over the button, and with searching_ false no departure leads to a new search.
void CreateMatch::forgetSearchButton() {
  if (createButton_) createButton_->removeSelf();
  createButton_.reset();
  if (connectTimer) app_.timers().cancel(connectTimer);
  connectTimer = 0;
  searching_ = false;
}

// Takes away the panel but not the search: searching_, the label timer and the room are left as
// they are. The transitions are cancelled first, so that their completion callbacks don't run for
// a panel that is gone.
void CreateMatch::removeDetail() {
  app_.transitions().cancelOwner(owner_);
  if (chooseGroup_) chooseGroup_->removeSelf();
  chooseGroup_.reset();
}

// Ends the setup once a found match goes on. Unlike cancelSearch it neither leaves the room nor
// refunds the fee.
void CreateMatch::clearMultiplayer() {
  removeDetail();
  app_.module<MatchFound>().removeDetail();
  if (connectTimer) app_.timers().cancel(connectTimer);
  connectTimer = 0;
  searching_ = false;
}

}  // namespace lintrel
