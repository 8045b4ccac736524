#pragma once
#include <set>
#include <string>

#include "engine/display/display_object.hpp"

namespace eng {

// Every picture the objects under a group name (images and sprite sheets), shown or not.
std::set<std::string> picturePaths(const DisplayObject& root);

}  // namespace eng
