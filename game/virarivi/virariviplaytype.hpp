#pragma once

namespace eng {
class App;
}

namespace lintrel {

// The level bar of the career home: its full width, and the fill for a profile's level and its
// experience toward the next one (full at the top level), on a bar of `fullWidth` (the profile
// detail's is wider).
inline constexpr float kLevelBarWidth = 250;
float levelBarFill(long long level, long long experienceForLevel, float fullWidth = kLevelBarWidth);

// Registers "virarivi.virariviplaytype", the career home: the current profile's level, its panel,
// the four large buttons of the edition and two promo tiles.
void registerCareerHomeScene(eng::App& app);

}  // namespace lintrel
