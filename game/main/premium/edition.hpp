#pragma once
#include "game/main/edition.hpp"

namespace lintrel::premium {
// The Pro edition.
const Edition& edition();
}  // namespace lintrel::premium
