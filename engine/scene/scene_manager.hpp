#pragma once

namespace eng {

class SceneManager {};

}  // namespace eng
