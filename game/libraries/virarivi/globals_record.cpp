/*
 * Converts the globals document between JSON and typed fields. Plain optional fields run through
 * three tables that reading, writing and the set of known keys share; balances, lists and fields
 * with rules of their own are handled by hand in from and toJson. Whatever is not a known key
 * travels through otherFields. Bad values are noted on the reader, which the caller reports after
 * from returns, so nothing here logs or touches a file.
 */
#include "game/libraries/virarivi/globals_record.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <utility>

#include "engine/system/record_fields.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/keys.hpp"

namespace lintrel {

namespace {

using G = GlobalsRecord;

// Pairs a stored key with the member it fills, so one loop can serve all fields of a kind.
template <class T>
using Field = std::pair<const char*, std::optional<T> G::*>;

// A row here is enough to have a field read, written and counted as known; its member must be an
// optional of the table's type.
const std::array<Field<long long>, 7> kWholes{{
    {globals::activeExpBonusGamesRemaining, &G::activeExpBonusGamesRemaining},
    {globals::quickPlayGames, &G::quickPlayGames},
    {globals::installTime, &G::installTime},
    {globals::videoAdCooldown, &G::videoAdCooldown},
    {globals::wallAdCooldown, &G::wallAdCooldown},
    {globals::facebookAccessTokenExpiresOn, &G::facebookAccessTokenExpiresOn},
    {globals::matchFeeToRefund, &G::matchFeeToRefund},
}};

const std::array<Field<bool>, 15> kFlags{{
    {globals::speedrunThisGame, &G::speedrunThisGame},
    {globals::powerupThisGame, &G::powerupThisGame},
    {globals::shuffleThisGame, &G::shuffleThisGame},
    {globals::multiplayerInProgress, &G::multiplayerInProgress},
    {globals::soundEnabled, &G::soundEnabled},
    {globals::musicEnabled, &G::musicEnabled},
    {globals::playedIntro, &G::playedIntro},
    {globals::seenIntro, &G::seenIntro},
    {globals::seenControlsTooltips, &G::seenControlsTooltips},
    {globals::helperEnabled, &G::helperEnabled},
    {globals::helperTooltipDisabled, &G::helperTooltipDisabled},
    {globals::clickedRating, &G::clickedRating},
    {globals::clickedShare, &G::clickedShare},
    {globals::autoConnect, &G::autoConnect},
    {globals::isFacebookTokenFresh, &G::isFacebookTokenFresh},
}};

const std::array<Field<std::string>, 6> kTexts{{
    {globals::currentBGPack, &G::currentBGPack},
    {globals::newsCurrentTitle, &G::newsCurrentTitle},
    {globals::newsCurrentText, &G::newsCurrentText},
    {globals::newsCurrentAction, &G::newsCurrentAction},
    {globals::newsCurrentTarget, &G::newsCurrentTarget},
    {globals::newsCurrentLinkText, &G::newsCurrentLinkText},
}};

// Every key with a field of its own; the others are kept as stored.
const std::set<std::string_view>& knownKeys() {
  static const std::set<std::string_view> keys = [] {
    // These keys are in no table, so a new field handled by hand must be added here, or it would
    // also be carried in otherFields. The access token has no member at all: listing it keeps it
    // from being carried along as an unknown field.
    std::set<std::string_view> k{globals::rewardPointBalance, globals::rpEarned,     globals::edition,
                                 globals::zynCapBalance,      globals::multiplayerInProgressOppElo,
                                 globals::bgPacks,            globals::newsSeen,     globals::newsCurrentId,
                                 globals::boosts,             globals::transactions, globals::pendingProfileSave,
                                 globals::premiumBadges,      globals::facebookAccessToken};
    for (const auto& f : kWholes) k.insert(f.first);
    for (const auto& f : kFlags) k.insert(f.first);
    for (const auto& f : kTexts) k.insert(f.first);
    return k;
  }();
  return keys;
}

bool isNewsId(const nlohmann::json& v) { return v.is_string() || v.is_number(); }

// The key and the text are joined without a separator, so the text must begin with its own, such
// as a colon or a space.
void lose(eng::FieldReader& f, const char* key, const char* what) {
  std::string line = key;
  line += what;
  f.lose(line);
}

// A balance reads as a whole number from 0 up: one stored below 0 as 0, one of another kind as its
// default.
long long balance(eng::FieldReader& f, const char* key, long long fallback) {
  return std::max(0LL, f.whole(key, fallback));
}

// Each entry gets a reader of its own whose location names the list index, and its losses are then
// absorbed into the document's reader, so they are reported together. Only badgeimage is required;
// the other three texts are not checked.
std::vector<BadgeItem> readBadges(const nlohmann::json& list, eng::FieldReader& document) {
  std::vector<BadgeItem> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    eng::FieldReader b(list[i], document.where() + " " + globals::premiumBadges + "[" + std::to_string(i) + "]");
    BadgeItem item{b.text("badgeimage"), b.text("badgeimageover"), b.text("badgeimagesmall"),
                   b.text("badgeimagesmallover")};
    if (!b.isRecord() || item.badgeimage.empty()) b.lose("a badge without an image is not offered");
    else out.push_back(std::move(item));
    document.absorb(b);
  }
  return out;
}

}  // namespace

GlobalsRecord GlobalsRecord::from(const GlobalsDefaults& defaults, eng::FieldReader& f) {
  GlobalsRecord g;
  g.rewardPointBalance = balance(f, globals::rewardPointBalance, 0);
  g.rpEarned = balance(f, globals::rpEarned, 0);
  g.edition = f.text(globals::edition, defaults.edition);
  // The check keeps an absent balance unset, so the starting amount stands in only for a stored
  // value that cannot be read as a whole number.
  if (f.has(globals::zynCapBalance)) g.zynCapBalance = balance(f, globals::zynCapBalance, defaults.startingZynCaps);
  for (const auto& [key, field] : kWholes) g.*field = f.optionalWhole(key);
  for (const auto& [key, field] : kFlags) g.*field = f.optionalFlag(key);
  for (const auto& [key, field] : kTexts) g.*field = f.optionalText(key);
  g.multiplayerInProgressOppElo = f.optionalNumber(globals::multiplayerInProgressOppElo);
  if (f.list(globals::bgPacks)) g.bgPacks = f.texts(globals::bgPacks);
  if (const nlohmann::json* seen = f.list(globals::newsSeen)) {
    // Set before the loop, so a stored list that is empty or loses all its entries stays an empty
    // list instead of becoming absent.
    g.newsSeen.emplace();
    for (const auto& id : *seen)
      if (isNewsId(id)) g.newsSeen->push_back(id);
      else lose(f, globals::newsSeen, ": an entry that is no news id was dropped");
  }
  if (auto id = f.raw(globals::newsCurrentId)) {
    if (isNewsId(*id)) g.newsCurrentId = *id;
    else lose(f, globals::newsCurrentId, " holds no news id");
  }
  // The vector alone cannot tell an absent list from an empty one, so presence is remembered apart
  // for toJson.
  g.boostsListed = f.list(globals::boosts) != nullptr;
  g.boosts = readBoosts(f, defaults.now);
  g.transactionsListed = f.list(globals::transactions) != nullptr;
  g.transactions = readStatement(f);
  // Taken as raw JSON, because only finishPendingSave interprets the note; a note not yet
  // completed thus survives a save of this record.
  g.pendingProfileSave = f.raw(globals::pendingProfileSave);
  if (const nlohmann::json* badges = f.list(globals::premiumBadges)) {
    // Both forms are kept: the parsed badges are what premiumBadges() hands out, the raw list is
    // what toJson writes, so an entry dropped in parsing still stays in the file.
    g.storedBadges_ = *badges;
    g.premiumBadges_ = readBadges(*badges, f);
  }
  g.otherFields = f.otherFields([](const std::string& key) { return knownKeys().count(key) > 0; });
  return g;
}

nlohmann::json GlobalsRecord::toJson() const {
  // The unknown fields go in first, so a typed field written below wins should both hold the same
  // key.
  nlohmann::json out = otherFields.is_object() ? otherFields : nlohmann::json::object();
  out.erase(globals::facebookAccessToken);  // a credential: never in this document
  out[globals::rewardPointBalance] = rewardPointBalance;
  out[globals::rpEarned] = rpEarned;
  out[globals::edition] = edition;
  if (zynCapBalance) out[globals::zynCapBalance] = *zynCapBalance;
  for (const auto& [key, field] : kWholes)
    if (this->*field) out[key] = *(this->*field);
  for (const auto& [key, field] : kFlags)
    if (this->*field) out[key] = *(this->*field);
  for (const auto& [key, field] : kTexts)
    if (this->*field) out[key] = *(this->*field);
  if (multiplayerInProgressOppElo) out[globals::multiplayerInProgressOppElo] = *multiplayerInProgressOppElo;
  if (bgPacks) out[globals::bgPacks] = *bgPacks;
  if (newsSeen) out[globals::newsSeen] = *newsSeen;
  if (newsCurrentId) out[globals::newsCurrentId] = *newsCurrentId;
  // A list emptied since it was read is still written, as an empty one; a list that was never
  // there appears with its first entry.
  if (boostsListed || !boosts.empty()) writeBoosts(out, boosts);
  if (transactionsListed || !transactions.empty()) writeStatement(out, transactions);
  if (pendingProfileSave) out[globals::pendingProfileSave] = *pendingProfileSave;
  if (storedBadges_) out[globals::premiumBadges] = *storedBadges_;
  return out;
}

}  // namespace lintrel
