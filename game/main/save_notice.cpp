#include "game/main/save_notice.hpp"

#include <memory>

#include "engine/core/app.hpp"
#include "engine/native/alerts.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"

namespace lintrel {

void prepareDocuments(eng::App& app) {
  if (const std::string& problem = app.files().documentsProblem(); !problem.empty()) app.log().error(problem);
  auto& docs = app.module<eng::JsonDocuments>();
  docs.clearInterruptedWrites(app.files().documentsDir());
  auto told = std::make_shared<bool>(false);
  docs.onWriteFailed = [&app, told](const std::string&) {
    if (*told) return;
    *told = true;
    // Shown at the next frame: a write may fail in the middle of building a screen.
    app.post([&app] { app.alerts().show(S_saveFailedTitle, S_saveFailedMessage, {S_saveFailedOK}); });
  };
}

}  // namespace lintrel
