/*
 * Answers the clock from wall time or frame time, and passes app events and keys on to registered
 * callbacks. A key goes to the newest grab if one stands, otherwise to the plain listeners. The
 * three callback lists share one id counter starting at 1, so 0 can stand for no listener.
 */
#include "engine/system/device.hpp"

#include <ctime>

#include "engine/core/frame_clock.hpp"

namespace eng {

const char* appEventName(AppEvent e) {
  switch (e) {
    case AppEvent::Start: return "applicationStart";
    case AppEvent::Suspend: return "applicationSuspend";
    case AppEvent::Resume: return "applicationResume";
    case AppEvent::Exit: return "applicationExit";
    case AppEvent::OpenUrl: return "applicationOpen";
  }
  return "?";
}

std::int64_t Device::now() const {
  // Start 1000, 2500 ms of frames and a shift of 60 give 1062.
  if (fixed_) return fixedStart_ + frames_.nowMs() / 1000 + shift_;
  return static_cast<std::int64_t>(std::time(nullptr)) + shift_;
}

std::string Device::formatDate(const std::string& format, std::int64_t epochSeconds) const {
  std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[256];
  std::size_t n = std::strftime(buf, sizeof buf, format.c_str(), &tm);
  // strftime returns 0 when the result does not fit, so too long a date comes out empty.
  return std::string(buf, n);
}

int Device::addAppListener(AppListener l) {
  appListeners_.emplace_back(nextId_, std::move(l));
  return nextId_++;
}

void Device::removeAppListener(int id) {
  std::erase_if(appListeners_, [&](auto& p) { return p.first == id; });
}

void Device::raise(AppEvent e, const std::string& url) {
  // The copy lets a listener add or remove listeners; one removed meanwhile still hears this
  // event.
  auto copy = appListeners_;
  for (auto& [id, l] : copy) l(e, url);
}

int Device::addKeyListener(KeyListener l) {
  keyListeners_.emplace_back(nextId_, std::move(l));
  return nextId_++;
}

void Device::removeKeyListener(int id) {
  std::erase_if(keyListeners_, [&](auto& p) { return p.first == id; });
}

int Device::grabKeys(KeyListener l) {
  keyGrabs_.emplace_back(nextId_, std::move(l));
  return nextId_++;
}

void Device::releaseKeys(int id) {
  std::erase_if(keyGrabs_, [&](auto& p) { return p.first == id; });
}

bool Device::pressKey(const std::string& key, KeyPhase phase) {
  if (!keyGrabs_.empty()) {
    // Copied because a grab that releases itself while running would destroy the stored function.
    KeyListener grab = keyGrabs_.back().second;
    grab(key, phase);
    return true;
  }
  auto copy = keyListeners_;
  bool handled = false;
  // The call stands left of ||, so later listeners still hear a key already handled.
  for (auto& [id, l] : copy) handled = l(key, phase) || handled;
  return handled;
}

}  // namespace eng
