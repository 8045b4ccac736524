#include "engine/backend/video_session.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

void quietWaylandLog(const char*, va_list) {}

// With no runtime folder to find a Wayland socket in (an ssh or container session) no Wayland
// display can answer, and the Wayland library says so from inside SDL's search; the no-display line
// says it better. Its log goes quiet through the shared copy SDL loads.
void quietUnreachableWayland() {
  const char* socket = std::getenv("WAYLAND_SOCKET");
  const char* display = std::getenv("WAYLAND_DISPLAY");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if ((socket && *socket) || (display && display[0] == '/') || (runtime && runtime[0] == '/')) return;
  void* wayland = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!wayland) return;
  using Handler = void (*)(const char*, va_list);
  using SetHandler = void (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(wayland, "wl_log_set_handler_client"))) set(&quietWaylandLog);
  // Kept loaded: the handler must outlive every use of the library.
}

bool drawsIntoMemory(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::string noDisplay() {
  const char* x = std::getenv("DISPLAY");
  std::string xServer = x && *x ? "no X server answers at DISPLAY=" + std::string(x) : "DISPLAY is not set";
  return "no display: " + xServer + ", and no Wayland display answers";
}

}  // namespace

VideoSession::VideoSession() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the SDL_VIDEODRIVER variable too
  bool chosen = asked && *asked;
  if (!chosen) quietUnreachableWayland();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    problem_ = std::string("no video: ") + SDL_GetError();
    return;
  }
  started_ = true;
  if (!chosen && drawsIntoMemory(SDL_GetCurrentVideoDriver())) problem_ = noDisplay();
}

VideoSession::~VideoSession() {
  if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace eng
