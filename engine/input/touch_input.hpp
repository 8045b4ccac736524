#pragma once

namespace eng {

class TouchInput {};

}  // namespace eng
