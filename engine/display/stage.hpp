#pragma once

namespace eng {

class Stage {};

}  // namespace eng
