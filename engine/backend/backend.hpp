#pragma once

namespace eng {

class Backend {};

}  // namespace eng
