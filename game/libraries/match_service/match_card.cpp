/*
 * Builds a player card anew from five known keys, so that other keys of the input are dropped.
 */
#include "game/libraries/match_service/match_card.hpp"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/app.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virariviprofile/profile_names.hpp"

namespace lintrel {
namespace {

constexpr const char* kUnknownBadge = "assets/badges/unknown_badge.png";
constexpr const char* kUnknownBadgeSmall = "assets/badges/unknown_badge_small.png";
constexpr double kMaxRating = 100000;

std::string bundledBadge(eng::App& app, const std::string& path, const char* fallback) {
  // The form is checked before the disk is asked: the pattern allows no dot or slash in the name,
  // so "assets/badges/../x.png" cannot step out of the badge folder.
  if (!isBadgePath(path)) return fallback;
  std::error_code ec;
  // With ec passed, exists answers false on a file system error instead of throwing, which also
  // ends in the fallback.
  return std::filesystem::exists(std::filesystem::path(app.config().assetRoot) / path, ec) ? path : fallback;
}

}  // namespace

bool isBadgePath(const std::string& path) {
  static const std::regex pattern("assets/badges/[a-z0-9_]{1,40}\\.png");
  return std::regex_match(path, pattern);
}

nlohmann::json sanitizedCard(eng::App& app, const nlohmann::json& card) {
  nlohmann::json out = nlohmann::json::object();
  out["badge"] = bundledBadge(app, textOr(card, "badge", ""), kUnknownBadge);
  out["badgeSmall"] = bundledBadge(app, textOr(card, "badgeSmall", ""), kUnknownBadgeSmall);
  std::string name = virariviprofile::cutProfileName(textOr(card, "name", ""));
  if (name.empty()) name = "Player";
  out["name"] = name;
  out["level"] = std::clamp<long long>(wholeOr(card, "level", 1), 1, S_MaxLevel);
  // A rating of -50 becomes 0 and one of 250000 becomes 100000.
  out["eloRating"] = std::clamp(numberOr(card, "eloRating", 0), 0.0, kMaxRating);
  return out;
}

}  // namespace lintrel
