#include "game/main/basic/edition.hpp"

namespace lintrel::basic {

const Edition& edition() {
  static const Edition e{"lintrel", "lintrel", false};
  return e;
}

}  // namespace lintrel::basic
