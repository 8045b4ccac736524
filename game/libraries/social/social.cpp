/*
 * Keeps the one-time state that ties a social-network login to its answer, and checks the form of
 * invite codes. The login state and its start time live in the credentials store under two keys:
 * beginLogin writes them and acceptLoginAnswer compares and erases them. The invite-code helpers
 * touch no stored data.
 */
#include "game/libraries/social/social.hpp"

#include <cctype>
#include <cstdio>
#include <string>

#include "engine/core/app.hpp"
#include "engine/system/credentials.hpp"
#include "engine/system/device.hpp"
#include "engine/system/secure_random.hpp"

namespace lintrel {

namespace {
constexpr const char* kLoginState = "facebookLoginState";
constexpr const char* kLoginStateTime = "facebookLoginStateTime";
// An answer that comes back later than this belongs to no login the player is waiting for.
constexpr std::int64_t kLoginLifetimeSeconds = 15 * 60;

// Compares without stopping at the first difference, so timing tells nothing of the stored state.
bool sameSecret(const std::string& a, const std::string& b) {
  // Unequal lengths end here, which also keeps the loop within both strings. After that, differing
  // bits pile up in diff, so a single mismatch anywhere leaves it non-zero.
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}
}  // namespace

Social::Social(eng::App& app) : app_(app) {}

void Social::publishInstall(const std::string& appId) {
  ++installPings_;
  app_.log().debug("### social install ping");
}

std::string Social::beginLogin() {
  std::string state = eng::secureRandomHex(16);
  auto& store = app_.module<eng::Credentials>();
  // A second login overwrites the first one's state, so an answer to the earlier login no longer
  // matches.
  store.set(kLoginState, state);
  store.set(kLoginStateTime, std::to_string(app_.device().now()));
  return state;
}

bool Social::acceptLoginAnswer(const std::string& state) {
  auto& store = app_.module<eng::Credentials>();
  auto expected = store.get(kLoginState);
  auto since = store.get(kLoginStateTime);
  if (!expected || expected->empty() || state.empty()) return false;
  std::int64_t started = 0;
  try {
    // A missing or unreadable time leaves 0, making the age below the whole clock reading.
    started = since ? std::stoll(*since) : 0;
  } catch (const std::exception&) {
  }
  // The limit is inclusive: an age of 900 seconds is still fresh, 901 is not.
  bool fresh = app_.device().now() - started <= kLoginLifetimeSeconds;
  // A wrong state leaves before the erase, so a stray answer doesn't use up the login still
  // pending. A matching one is used up even when it came too late.
  if (!sameSecret(*expected, state)) return false;
  store.erase(kLoginState);
  store.erase(kLoginStateTime);
  return fresh;
}

std::optional<std::string> Social::normalizeInviteCode(const std::string& code) {
  if (code.empty() || code.size() > 10) return std::nullopt;
  std::string out;
  for (char c : code) {
    // The cast matters: passing a negative char to isalnum or toupper is undefined behaviour.
    if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

std::optional<std::string> Social::readInviteCode(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t");
  // For " ab12 " first is 1 and last is 4, so four characters are taken and the result is "AB12".
  return normalizeInviteCode(text.substr(first, last - first + 1));
}

}  // namespace lintrel
