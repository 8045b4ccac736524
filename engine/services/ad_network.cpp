/*
 * Maps ad kinds and phases to fixed lowercase words, returned as string literals that need no
 * freeing.
 */
#include "engine/services/ad_network.hpp"

namespace eng {

const char* adKindName(AdKind kind) { return kind == AdKind::Wall ? "wall" : "interstitial"; }

const char* adPhaseName(AdEvent::Phase phase) {
  switch (phase) {
    case AdEvent::Phase::Cached: return "cached";
    case AdEvent::Phase::Shown: return "shown";
    case AdEvent::Phase::Clicked: return "clicked";
    case AdEvent::Phase::Hidden: return "hidden";
    case AdEvent::Phase::Failed: return "failed";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

}  // namespace eng
