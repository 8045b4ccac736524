// The auto-unlock Challenge Modes: the board scene with each mode's settings.
#include "game/playautounlock.hpp"

#include "game/board/modes/auto_unlock.hpp"
#include "game/board/modes/rowlumns.hpp"
#include "game/board/modes/unlocked.hpp"
#include "game/board/play_scene.hpp"

namespace lintrel {

void registerAutoUnlockScenes(eng::App& app) {
  for (PlayMode mode : {superGPlayMode(), turbo6PlayMode(), crazyGPlayMode(), turbo14PlayMode(),
                        rowlumnsPlayMode("playrowlumns"), rowlumnsPlayMode("playrowlumns2"), unlockedPlayMode()})
    registerBoardScene(app, std::move(mode));
}

}  // namespace lintrel
