#pragma once
#include "game/main/edition.hpp"

namespace lintrel::basic {
// The free edition.
const Edition& edition();
// Its slot machine's prizes.
const SlotPrizeTable& slotPrizeTable();
}  // namespace lintrel::basic
