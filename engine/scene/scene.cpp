/*
 * Gives a scene its view and two owners, and cancels both before the view goes.
 */
#include "engine/scene/scene.hpp"

#include "engine/core/app.hpp"

namespace eng {

Scene::Scene(App& app)
    : app_(app), view_(std::make_shared<Group>()), owner_(app.newOwner()), lifetime_(app.newOwner()) {}

Scene::~Scene() {
  app_.cancelOwner(owner_);
  app_.cancelOwner(lifetime_);
  view_->removeSelf();
}

}  // namespace eng
