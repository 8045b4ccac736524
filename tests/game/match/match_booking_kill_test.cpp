// A whole ranked Death Match between two devices, killed at each of its writes in turn: a kill
// right after a write leaves the disk as that write left it (every write is whole: a kill within one
// leaves the disk as the write before it), so the folder is kept as it stands after every write of
// the match, and a device starts again on each of those folders and runs its start check. The match
// is then booked as the result it was, or not at all and counted as abandoned (or, before it
// started, not counted), never both; the history, the counters and the rating always agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "engine/system/json_document.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virarivi/elo.hpp"
#include "tests/game/match/match_player.hpp"

namespace matchtest {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

std::string folderOf(MatchPlayer& p) { return fs::path(p.documentPath("x")).parent_path().string(); }

// The device's documents folder as it stands now and after each of its writes from now on, each a
// copy of its own in `into`.
std::shared_ptr<std::vector<std::string>> keepEveryWrite(MatchPlayer& p, const fs::path& into) {
  auto kept = std::make_shared<std::vector<std::string>>();
  auto keep = [kept, into, from = folderOf(p)] {
    const fs::path copy = into / std::to_string(kept->size());
    fs::create_directories(copy);
    fs::copy(from, copy, fs::copy_options::recursive);
    kept->push_back(copy.string());
  };
  keep();
  p.app().module<eng::JsonDocuments>().onWritten = [keep](const std::string&) { keep(); };
  return kept;
}

// A device started again on a killed device's folder, after its start check.
struct Restarted : testing_support::HeadlessDevice {
  explicit Restarted(const std::string& docs)
      : HeadlessDevice(lintrel::basic::edition(), testing_support::DeviceSetup{.documentsDir = docs}) {
    lib().gameStartCheck();
  }
  json profile() { return *lib().getCurrentProfile(); }
  json history() { return lib().getHistory(lintrel::textOr(profile(), "name", "")).value_or(json::array()); }
};

// What a device holds after the restart: the match booked as its result, counted as abandoned, or
// not there at all; anything else (both, or parts) is a split booking.
std::string bookedAs(Restarted& d, bool winner) {
  const json p = d.profile();
  const long long played = lintrel::wholeOr(p, "multiplayerGamesPlayed", 0);
  const long long won = lintrel::wholeOr(p, "multiplayerGamesWon", 0);
  const long long lost = lintrel::wholeOr(p, "multiplayerGamesLost", 0);
  const long long rating = lintrel::wholeOr(p, "eloRating", 0);
  const std::size_t games = d.history().size();
  const long long ratedWin = lintrel::Elo::Calculate(1000, 1000, 1, 0).first;
  const long long ratedLoss = lintrel::Elo::Calculate(1000, 1000, 0, 1).first;
  if (lintrel::isTrue(d.lib().getGlobals(), "multiplayerInProgress")) return "still in progress";
  if (games == 1 && played == 1 && won == (winner ? 1 : 0) && lost == (winner ? 0 : 1) &&
      rating == (winner ? ratedWin : ratedLoss) && d.history()[0].value("newELO", json()) == rating)
    return "result";
  if (games == 0 && played == 0 && won == 0 && lost == 1 && rating == ratedLoss) return "abandoned";
  if (games == 0 && played == 0 && won == 0 && lost == 0 && rating == 1000) return "nothing";
  return "split: " + std::to_string(games) + " games, played " + std::to_string(played) + ", won " +
         std::to_string(won) + ", lost " + std::to_string(lost) + ", rating " + std::to_string(rating);
}

TEST(MatchBookingKillTest, AKillAtAnyWriteLeavesTheMatchBookedOnceOrCountedAbandoned) {
  MatchServerProcess server;
  ASSERT_TRUE(server.process.ready()) << "the match server did not start";
  testing_support::TempDir kept;
  MatchPlayer owner("KillOwner", server.port, 1000), guest("KillGuest", server.port, 1000);
  auto ownerFolders = keepEveryWrite(owner, fs::path(kept.file("owner")));
  auto guestFolders = keepEveryWrite(guest, fs::path(kept.file("guest")));
  startMatch(owner, guest, lintrel::S_multiDeathMatch, "ranked");
  owner.plays = true;
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.panelTitle() == "Victory" && guest.panelTitle() == "Defeat"; }))
      << owner.panelTitle() << " / " << guest.panelTitle();
  // What the frame's end would still write, and the way to the game summary.
  owner.holdAtEnd = guest.holdAtEnd = false;
  ASSERT_TRUE(pump({&owner, &guest}, [&] {
    return owner.scenes().currentKey() == lintrel::scenes::careerSummary &&
           guest.scenes().currentKey() == lintrel::scenes::careerSummary;
  }));
  owner.app().module<eng::JsonDocuments>().flush();
  guest.app().module<eng::JsonDocuments>().flush();
  ASSERT_GT(ownerFolders->size(), 3u);

  std::map<std::string, int> seen;
  for (auto [folders, winner] : {std::pair{ownerFolders, true}, {guestFolders, false}}) {
    for (std::size_t k = 0; k < folders->size(); ++k) {
      SCOPED_TRACE(std::string(winner ? "owner" : "guest") + " killed after write " + std::to_string(k) + " of " +
                   std::to_string(folders->size() - 1));
      Restarted device((*folders)[k]);
      const std::string booked = bookedAs(device, winner);
      EXPECT_TRUE(booked == "result" || booked == "abandoned" || booked == "nothing") << booked;
      ++seen[booked];
      // A second start books nothing more.
      const json before = device.profile();
      device.lib().gameStartCheck();
      EXPECT_EQ(device.profile(), before);
    }
    // Uncut, the match is booked as its result.
    Restarted whole(folders->back());
    EXPECT_EQ(bookedAs(whole, winner), "result");
  }
  // The kills fell before, within and after the match.
  EXPECT_GT(seen["nothing"], 0);
  EXPECT_GT(seen["abandoned"], 0);
  EXPECT_GT(seen["result"], 0);
}

}  // namespace
}  // namespace matchtest
