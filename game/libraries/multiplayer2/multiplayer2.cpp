#include "game/libraries/multiplayer2/multiplayer2.hpp"

#include "engine/core/app.hpp"

namespace lintrel {

void Multiplayer2::disconnect() {
  if (!connected) return;
  // No room or connection can be open before the match client exists; there is only the flag.
  connected = false;
  app_.log().debug("### disconnected from the match service");
}

}  // namespace lintrel
