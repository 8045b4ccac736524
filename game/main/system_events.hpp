#pragma once
namespace eng {
class App;
}

namespace lintrel {
struct GlobalsRecord;

// The application-event listener: start, suspend, resume, exit and links.
void installSystemEvents(eng::App& app, const GlobalsRecord& globalsAtStart);
}  // namespace lintrel
