/*
 * Builds the Pro edition's record once, at the first call, and returns a reference to it.
 */
#include "game/main/premium/edition.hpp"

namespace lintrel::premium {

namespace {
BuildSettings proSettings() {
  BuildSettings s;
  s.buildTag = "1.3.20150311a";
  s.buildPro = true;
  s.pushEnabled = false;
  s.interstitialEnabled = false;
  s.startingZynCaps = 100;
  s.playPackageName = "com.lintrel.game.pro";
  return s;
}
}  // namespace

const Edition& edition() {
  // The values follow Edition's member order, so reordering that struct means reordering them
  // here.
  static const Edition e{"lintrel-pro", "lintrel-pro", true, proSettings(), &slotPrizeTable()};
  return e;
}

}  // namespace lintrel::premium
