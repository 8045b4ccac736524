#include "engine/services/services.hpp"

#include "engine/core/app.hpp"
#include "engine/net/http.hpp"

namespace eng {

Services::Services(App& app) : app_(app) {}
Services::~Services() = default;

void Services::shutdown() {
  if (http_) http_->shutdown();
}

Http& Services::http() {
  if (!http_) http_ = std::make_unique<Http>(app_);
  return *http_;
}

}  // namespace eng
