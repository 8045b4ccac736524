#pragma once

namespace eng {
class App;
}

namespace lintrel {
// The auto-unlock Challenge Modes: "playsuperg", "playturbo6", "playcrazyg", "playturbo14",
// Rowlumns under "playrowlumns" and, after a Restart, "playrowlumns2", and "playunlocked", which
// no page opens.
void registerAutoUnlockScenes(eng::App& app);
}  // namespace lintrel
