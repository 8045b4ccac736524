#pragma once
#include <cstddef>
#include <string>

namespace eng {

// Bytes from the system's secure random source as lower-case hex (two characters a byte); empty when
// the source cannot give them. For secrets and ids that nobody may guess.
std::string secureRandomHex(std::size_t bytes);

}  // namespace eng
