#include "game/main/premium/edition.hpp"

namespace lintrel::premium {

const Edition& edition() {
  static const Edition e{"lintrel-pro", "lintrel-pro", true};
  return e;
}

}  // namespace lintrel::premium
