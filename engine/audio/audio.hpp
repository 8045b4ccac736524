#pragma once

namespace eng {

class Audio {};

}  // namespace eng
