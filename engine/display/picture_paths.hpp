#pragma once
#include <set>
#include <string>

#include "engine/display/display_object.hpp"

namespace eng {

// Every picture the objects under a group name (images and sprite sheets), shown or not.
std::set<std::string> picturePaths(const DisplayObject& root);
// Every picture the objects under root name but those under `left` (a screen on its way out).
std::set<std::string> picturePathsBut(const DisplayObject& root, const DisplayObject& left);
// Those that would show were the group itself shown: hidden and transparent objects (and what they
// hold) left out, the group's own visibility and alpha not considered.
std::set<std::string> shownPicturePaths(const Group& root);

}  // namespace eng
