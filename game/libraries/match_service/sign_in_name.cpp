/*
 * Checks player ids and builds new ones that fit the check: at most 8 letters, a dash and a tail
 * of at most 12 characters make 21 bytes, within the limit of 25.
 */
#include "game/libraries/match_service/sign_in_name.hpp"

#include <chrono>

#include "engine/system/secure_random.hpp"

namespace lintrel {
namespace {
constexpr std::size_t kNameLetters = 8;
constexpr std::size_t kRandomBytes = 6;  // twelve hex digits
}  // namespace

bool isSignInName(const std::string& id) {
  if (id.empty() || id.size() > kMaxSignInName) return false;
  for (unsigned char c : id)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

std::string freshSignInName(const std::string& profileName) {
  std::string letters;
  for (unsigned char c : profileName) {
    if (letters.size() == kNameLetters) break;
    // Bytes of accented letters fall outside these ranges and are skipped, so "Zoë 7" leaves
    // "Zo7"; the limit of eight counts kept characters, not those read.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) letters += static_cast<char>(c);
  }
  if (letters.empty()) letters = "player";
  std::string tail = eng::secureRandomHex(kRandomBytes);
  // Without the random source the clock's nanoseconds still set two installs apart.
  if (tail.empty()) tail = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000000000LL);
  return letters + "-" + tail;
}

}  // namespace lintrel
