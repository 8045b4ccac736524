#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class App;
class Scene;
}  // namespace eng

namespace lintrel {

struct ChallengeMode;

// What makes one Challenge Mode page differ from the other.
struct ModePageSettings {
  std::vector<const ChallengeMode*> modes;  // its tiles, by slot
  std::string counter;                      // "1 to 9 of 14"
  std::optional<std::string> previousPage;  // none: the button is dimmed and does nothing
  std::optional<std::string> nextPage;
  // Page 1 is where every board returns to: it hosts the rate-the-app callout and is built afresh
  // after a board has been opened from it.
  bool hostsRateCallout = false;
  bool purgedWhenABoardOpens = false;
};

// One Challenge Mode page: the tiles of its modes, their info boxes, the page buttons and the
// shell's furniture.
// The numbers of a page's tiles: "10 to 14".
std::string tileRange(const std::vector<const ChallengeMode*>& modes);

std::unique_ptr<eng::Scene> makeModePage(eng::App& app, const ModePageSettings& settings);

}  // namespace lintrel
