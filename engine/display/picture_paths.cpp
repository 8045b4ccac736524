/*
 * Walks a display tree and gathers the picture paths of its images and sprites into a set, so a
 * path used twice appears once.
 */
#include "engine/display/picture_paths.hpp"

namespace eng {

namespace {
void collect(const DisplayObject& o, std::set<std::string>& out, bool shownOnly, const DisplayObject* left = nullptr) {
  // Compared by address; the object is skipped with everything under it.
  if (&o == left) return;
  // Tests each object's own alpha, not the product with its parents'. A hidden group returns
  // before its children are visited.
  if (shownOnly && (!o.visible || o.alpha <= 0.001f)) return;
  switch (o.kind()) {
    case ObjectKind::Group:
      for (auto& c : static_cast<const Group&>(o).children()) collect(*c, out, shownOnly, left);
      break;
    case ObjectKind::Image:
    case ObjectKind::Sprite: out.insert(static_cast<const Image&>(o).path()); break;
    default: break;
  }
}
}  // namespace

std::set<std::string> picturePaths(const DisplayObject& root) {
  std::set<std::string> out;
  collect(root, out, false);
  return out;
}

std::set<std::string> picturePathsBut(const DisplayObject& root, const DisplayObject& left) {
  std::set<std::string> out;
  collect(root, out, false, &left);
  return out;
}

std::set<std::string> shownPicturePaths(const Group& root) {
  std::set<std::string> out;
  // Starts at the children, so the root's own visibility is never tested.
  for (auto& c : root.children()) collect(*c, out, true);
  return out;
}

}  // namespace eng
