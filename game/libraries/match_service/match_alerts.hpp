#pragma once

namespace eng {
class App;
}

namespace lintrel {

// The alert that the match servers cannot be reached.
void runtimeNoInternet(eng::App& app);
// The alert for a search the match service gave up (its failure code): a refused player id or
// profile name is told as such, every other failure as the servers out of reach.
void runtimeMatchAbort(eng::App& app, int failure);

}  // namespace lintrel
