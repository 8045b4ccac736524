#pragma once
#include <memory>
#include <optional>
#include <string>

namespace eng {
class App;
class Scene;
}  // namespace eng

namespace lintrel {

// What makes one Challenge Mode page differ from the other.
struct ModePageSettings {
  int page = 1;                 // which modes of `challengeModes` it shows
  std::string counter;          // "1 to 9 of 14"
  std::optional<std::string> previousPage;  // none: the button is dimmed and does nothing
  std::optional<std::string> nextPage;
  // Page 1 is where every board returns to: it hosts the rate-the-app callout and is built afresh
  // after a board has been opened from it.
  bool hostsRateCallout = false;
  bool purgedWhenABoardOpens = false;
};

// One Challenge Mode page: the tiles of its modes, their info boxes, the page buttons and the
// shell's furniture.
std::unique_ptr<eng::Scene> makeModePage(eng::App& app, const ModePageSettings& settings);

}  // namespace lintrel
