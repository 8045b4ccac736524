#pragma once
#include <array>
#include <optional>
#include <string>

#include "game/libraries/key_table.hpp"

namespace lintrel::revisions {

LINTREL_KEY(dropspeed)     // speed of the moving pieces, percent
LINTREL_KEY(bombchance)    // chance of a wildcard piece, percent; no rule reads it
LINTREL_KEY(bonuspoints)   // extra score and reward points, percent
LINTREL_KEY(switchreduce)  // seconds off the Unlock Switch's rest
LINTREL_KEY(extratime)     // extra game time, seconds
LINTREL_KEY(bonusexp)      // extra experience, percent

// One rule revision a profile buys step by step with revision points.
struct Detail {
  const char* name;
  double highcap;
  double lowcap;
  double increment;
  double defaultValue;  // "default" of the table; a C++ keyword
  const char* postfix;
};

// In the order of the revisions screen.
inline constexpr std::array<Detail, 6> details{{
    {dropspeed, 120, 100, 2, 100, "%"},
    {bombchance, 15, 5, 0.5, 5, "%"},
    {bonuspoints, 5, 0, 0.1, 0, "%"},
    {switchreduce, 3, 0, 0.1, 0, "s"},
    {extratime, 5, 0, 0.2, 0, "s"},
    {bonusexp, 5, 0, 0.1, 0, "%"},
}};

const Detail* find(const std::string& name);

// One step up or down from a value, or nothing when the cap refuses it. The result lies on the
// revision's grid of whole steps, so repeated steps never creep past a cap.
std::optional<double> stepUp(const Detail& revision, double value);
std::optional<double> stepDown(const Detail& revision, double value);

// The value as the screens write it, with its unit: "102%", "0.3s", "3%".
std::string display(const Detail& revision, double value);

}  // namespace lintrel::revisions
