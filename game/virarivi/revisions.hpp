#pragma once
#include <memory>

namespace eng {
class App;
class Scene;
}  // namespace eng

namespace lintrel {

// Registers "virarivi.revisions": the current profile's six revisions, each raised one step for a
// revision point and lowered for the point back, within its caps.
void registerRevisionsScene(eng::App& app);

// What sets a screen in the revisions screen's layout apart from it.
struct RevisionsLayout {
  const char* key;                       // its scene key, under which The Helper keeps its records
  const char* analyticsEvent = nullptr;  // logged on every entry
  bool dimArrows = true;                 // false: the arrows stay pressable, a step past a limit does nothing
  bool hiddenSave = false;               // a Save button that is never shown
};
std::unique_ptr<eng::Scene> makeRevisionsLayoutScene(eng::App& app, RevisionsLayout layout);

}  // namespace lintrel
