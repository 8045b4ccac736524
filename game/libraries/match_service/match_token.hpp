#pragma once

namespace lintrel {

// Where the device keeps the token the match server issued to this install (credentials store).
inline constexpr const char* kMatchTokenName = "matchServerToken";

}  // namespace lintrel
