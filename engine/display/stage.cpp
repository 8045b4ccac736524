/*
 * Creates the root group and inserts its five named layers back to front, so reordering the layer
 * calls changes what covers what.
 */
#include "engine/display/stage.hpp"

namespace eng {

Stage::Stage() : root_(std::make_shared<Group>()) {
  root_->isStageRoot = true;
  root_->name = "stage";
  auto layer = [&](const char* name) {
    auto g = std::make_shared<Group>();
    g->name = name;
    root_->insert(g);
    return g;
  };
  back_ = layer("back");
  scenes_ = layer("scenes");
  overlay_ = layer("overlay");
  front_ = layer("front");
  system_ = layer("system");
}

}  // namespace eng
