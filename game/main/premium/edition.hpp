#pragma once
#include "game/main/edition.hpp"

namespace lintrel::premium {
// The Pro edition.
const Edition& edition();
// Its slot machine's prizes.
const SlotPrizeTable& slotPrizeTable();
}  // namespace lintrel::premium
