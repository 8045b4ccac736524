#pragma once
#include "game/main/edition.hpp"

namespace lintrel::basic {
// The free edition.
const Edition& edition();
}  // namespace lintrel::basic
