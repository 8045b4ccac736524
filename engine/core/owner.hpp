#pragma once
#include <cstdint>

namespace eng {

// Every timer and transition is scheduled on behalf of an owner (a scene, one game, one prompt).
// Cancelling the owner cancels everything it scheduled. Owner 0 is the App itself.
using Owner = std::uint64_t;
constexpr Owner kAppOwner = 0;

}  // namespace eng
