#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/libraries/match_service/invited_room.hpp"

namespace eng {
class App;
}

namespace lintrel {

// The game's social side: the install ping, the social-network login (its one-time state, the
// stored token and its expiry), and invitation codes handed in by a link. The e-mail and text
// invitations are in invitations.hpp.
class Social {
 public:
  explicit Social(eng::App& app);

  // Tells the social network that the app was started (its install counter).
  void publishInstall(const std::string& appId);
  int installPings() const { return installPings_; }

  // A login is about to leave for the social network: the state value its answer must carry back.
  // It is kept in the credentials store, so an answer that reaches a fresh process still matches.
  std::string beginLogin();
  // True once, for the answer of the login this app started most recently; the state is used up.
  bool acceptLoginAnswer(const std::string& state);

  // The player logs in through the social network; `done` runs after a successful login only. The
  // answer also comes back as an app link carrying the state of this login (see app_links).
  void facebookLogin(std::function<void()> done);
  // Keeps a login's token in the credentials store and its expiry and freshness in the globals.
  void storeLogin(const std::string& token, long long expiresOn, bool fresh);
  // A stored login counts when its token and expiry are there and the expiry is not past.
  bool hasValidLogin();
  // Removes the token and its expiry.
  void forgetLogin();
  // The state of a login that ended without an answer is dropped, so no late link can use it.
  void abandonLogin();

  // An invitation code as a link carries it: 1 to 10 letters and digits, any case; the code in capitals.
  static std::optional<std::string> normalizeInviteCode(const std::string& code);
  // A code as the player typed it or a link carried it: blanks around it are ignored.
  static std::optional<std::string> readInviteCode(const std::string& text);
  // The road of an invitation link: the code is looked up at the match service and its room joined
  // (createNewMatch); a code that names no room shows the expired-invitation alert, then the menu.
  void useInviteCode(const std::string& code);
  // The join step once a code has confirmed its room: the prompt's hooks for a joined room, the
  // join, and the Match Found scene once the player accepts.
  void createNewMatch(const InvitedRoom& room);
  // The host went after the player accepted (or never started): the fee back, the alert, and on its
  // OK the room left and the game-type scene.
  void opponentLeftAfterJoin();

 private:
  eng::App& app_;
  int installPings_ = 0;
};

}  // namespace lintrel
