#pragma once
#include <functional>

namespace eng {
class App;
}

namespace lintrel {

// The real-time match service, one per device: app.module<Multiplayer2>(). For now it knows only
// whether it holds a connection; rooms, matchmaking and peer commands join it as the match screens
// come.
class Multiplayer2 {
 public:
  explicit Multiplayer2(eng::App& app) : app_(app) {}

  // True after a successful connection to the match service, false after `disconnect`.
  bool connected = false;

  // When connected: leaves the current room (the owner also deletes it), closes the connection and
  // clears `connected`. Otherwise nothing.
  void disconnect();

  // Runs when a connection started for matchmaking fails: the failure (1 authentication, 2
  // connection, 3 joining a player group) and the service's own result code. Start-up installs the
  // no-internet alert; the match screens put their own in its place while they search.
  std::function<void(int failure, int resultCode)> onMatchAbort;

 private:
  eng::App& app_;
};

}  // namespace lintrel
