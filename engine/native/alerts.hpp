#pragma once

namespace eng {

class Alerts {};

}  // namespace eng
