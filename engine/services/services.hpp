#pragma once

namespace eng {

class Services {};

}  // namespace eng
