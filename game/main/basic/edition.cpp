/*
 * Builds the free edition's record on the first call and returns that same object afterwards.
 */
#include "game/main/basic/edition.hpp"

namespace lintrel::basic {

namespace {
BuildSettings freeSettings() {
  BuildSettings s;
  s.buildTag = "1.2.20150311a";
  s.buildPro = false;
  s.pushEnabled = true;
  s.interstitialEnabled = true;
  s.startingZynCaps = 10;
  s.playPackageName = "com.lintrel.game";
  s.facebookAppId = "318204476591230";
  return s;
}
}  // namespace

const Edition& edition() {
  // The prize table is itself a function-local static, so its address outlives this record.
  static const Edition e{"lintrel", "lintrel", false, freeSettings(), &slotPrizeTable()};
  return e;
}

}  // namespace lintrel::basic
