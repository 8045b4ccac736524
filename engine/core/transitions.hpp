#pragma once

namespace eng {

class Transitions {};

}  // namespace eng
