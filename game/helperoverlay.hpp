#pragma once

namespace eng {
class App;
}

namespace lintrel {

// Registers the callout overlay "helperoverlay". Screens open it through Helper::openCallout, never
// by its key alone: the record it shows travels with the request.
void registerHelperOverlay(eng::App& app);

}  // namespace lintrel
