#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/core/app.hpp"
#include "game/board/board_modes.hpp"

namespace playtest {

// The boards that share a maker family, as their tests register them.
inline constexpr std::initializer_list<const char*> kAutoUnlockBoards{
    "playsuperg", "playturbo6", "playcrazyg", "playturbo14", "playrowlumns", "playrowlumns2", "playunlocked"};
inline constexpr std::initializer_list<const char*> kColorlessBoards{"playcolorless", "playspeedrun", "playendless",
                                                                     "playglue2"};
inline constexpr std::initializer_list<const char*> kFluxMorphBoards{"playflux", "playmorph"};

// Registers the boards of these scene keys from the game's board table, and only them.
inline void registerBoards(eng::App& app, std::initializer_list<const char*> keys) {
  for (const char* key : keys) EXPECT_TRUE(lintrel::registerBoardSceneOf(app, key)) << key;
}

}  // namespace playtest
