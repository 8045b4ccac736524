#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/libraries/virarivi/boost_record.hpp"
#include "game/libraries/virarivi/transaction_record.hpp"
#include "game/libraries/virariviprofile/badge_item.hpp"

namespace eng {
class FieldReader;
}

namespace lintrel {

// What a globals document falls back to where the edition decides.
struct GlobalsDefaults {
  std::string edition;          // an absent `edition`
  long long startingZynCaps = 0;  // a `zynCapBalance` of the wrong kind
  long long now = 0;              // the start of a boost whose own cannot be read
};

// The globals document (globals.json) as typed fields, read once where the file is read. A field of
// the wrong kind reads as absent or as its default and is noted on the reader; the fields the game
// does not know are kept in `otherFields` and written back as they were. A field left unset
// (nullopt) stays out of the file, as it was before the game first wrote it.
struct GlobalsRecord {
  // Always present: an absent balance reads as 0 and an absent edition as the free edition's.
  long long rewardPointBalance = 0;  // never below 0
  long long rpEarned = 0;            // never below 0
  std::string edition;

  std::optional<long long> zynCapBalance;  // absent: the edition's starting balance; never below 0
  std::optional<long long> activeExpBonusGamesRemaining;
  std::optional<long long> quickPlayGames;
  std::optional<long long> installTime;
  // Seconds from which the next rewarded video or ad-wall visit pays again.
  std::optional<long long> videoAdCooldown;
  std::optional<long long> wallAdCooldown;

  // The three one-game bonuses bought with Zyn caps, waiting for the next career game.
  std::optional<bool> speedrunThisGame;
  std::optional<bool> powerupThisGame;
  std::optional<bool> shuffleThisGame;

  // A match game under way; found set at the next start, the match counts as abandoned.
  std::optional<bool> multiplayerInProgress;
  std::optional<double> multiplayerInProgressOppElo;
  // The reward points a match took at Join Game, while that match has not started: paid back at the
  // next start-up when the run ended before the start (see match_fee.cpp).
  std::optional<long long> matchFeeToRefund;

  std::optional<bool> soundEnabled;  // absent: sound on
  std::optional<bool> musicEnabled;  // absent: music off
  std::optional<bool> playedIntro;
  std::optional<bool> seenIntro;
  std::optional<bool> seenControlsTooltips;
  std::optional<bool> helperEnabled;  // absent: Smart Assist on
  std::optional<bool> helperTooltipDisabled;
  std::optional<bool> clickedRating;
  std::optional<bool> clickedShare;
  std::optional<bool> autoConnect;  // absent: on

  std::optional<std::string> currentBGPack;         // absent: "Default"
  std::optional<std::vector<std::string>> bgPacks;  // texts only; other entries are dropped

  std::optional<long long> facebookAccessTokenExpiresOn;
  std::optional<bool> isFacebookTokenFresh;

  // News ids are texts or numbers, as the news feed gave them.
  std::optional<std::vector<nlohmann::json>> newsSeen;
  std::optional<nlohmann::json> newsCurrentId;
  std::optional<std::string> newsCurrentTitle;
  std::optional<std::string> newsCurrentText;
  std::optional<std::string> newsCurrentAction;
  std::optional<std::string> newsCurrentTarget;
  std::optional<std::string> newsCurrentLinkText;

  std::vector<BoostRecord> boosts;              // damaged entries are dropped when read
  std::vector<TransactionRecord> transactions;  // the statement, oldest first; the same
  // Whether the lists are written when empty: a list stays in the file once it was there.
  bool boostsListed = false;
  bool transactionsListed = false;

  // The note of a profile change booked with this document and not yet completed; the library's own
  // note, read by its own reader (see pending_save.cpp).
  std::optional<nlohmann::json> pendingProfileSave;

  // Every field the game does not know, as stored.
  nlohmann::json otherFields = nlohmann::json::object();

  // The premium badges owned (stored under "badges"); nothing in the game adds to them, so the list
  // is written back as it was stored.
  const std::vector<BadgeItem>& premiumBadges() const { return premiumBadges_; }

  // Reads the fields of the document the reader holds; one that is no object reads as an empty one.
  static GlobalsRecord from(const GlobalsDefaults& defaults, eng::FieldReader& document);
  // The document in its stored form: the same keys and kinds as it was read, absent fields left out.
  nlohmann::json toJson() const;

 private:
  std::vector<BadgeItem> premiumBadges_;
  std::optional<nlohmann::json> storedBadges_;
};

}  // namespace lintrel
