#pragma once

namespace eng {

class Renderer {};

}  // namespace eng
