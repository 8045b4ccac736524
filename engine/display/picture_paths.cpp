#include "engine/display/picture_paths.hpp"

namespace eng {

namespace {
void collect(const DisplayObject& o, std::set<std::string>& out) {
  switch (o.kind()) {
    case ObjectKind::Group:
      for (auto& c : static_cast<const Group&>(o).children()) collect(*c, out);
      break;
    case ObjectKind::Image:
    case ObjectKind::Sprite: out.insert(static_cast<const Image&>(o).path()); break;
    default: break;
  }
}
}  // namespace

std::set<std::string> picturePaths(const DisplayObject& root) {
  std::set<std::string> out;
  collect(root, out);
  return out;
}

}  // namespace eng
