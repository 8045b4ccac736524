#pragma once

namespace eng {

class Display {};

}  // namespace eng
