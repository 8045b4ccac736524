#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class FrameClock;

enum class AppEvent { Start, Suspend, Resume, Exit, OpenUrl };
const char* appEventName(AppEvent e);

enum class KeyPhase { Down, Up };

// What the game may ask of the device: who it is, its clock, its app events and its keys.
class Device {
 public:
  explicit Device(const FrameClock& frames) : frames_(frames) {}

  // "Linux" here; tests may pose as another platform.
  std::string platformName = "Linux";
  std::string model = "Desktop";
  std::string environment = "device";  // "device" or "simulator"
  std::string manufacturer = "Lintrel";
  std::string appVersion = "1.0";

  // The device clock in whole seconds since the epoch. By default it is the wall clock; a fixed
  // start makes it follow the frame clock instead, as in tests and headless runs.
  std::int64_t now() const;
  void setClockStart(std::int64_t epochSeconds) { fixedStart_ = epochSeconds, fixed_ = true; }
  void followWallClock() { fixed_ = false; }
  bool clockFollowsFrames() const { return fixed_; }
  // Shifts the device clock, as a player changing the time of day would.
  void shiftClock(std::int64_t seconds) { shift_ += seconds; }
  // Local time, strftime formats.
  std::string formatDate(const std::string& format, std::int64_t epochSeconds) const;
  std::string formatNow(const std::string& format) const { return formatDate(format, now()); }

  // App events reach every listener in the order they were added.
  using AppListener = std::function<void(AppEvent, const std::string& url)>;
  int addAppListener(AppListener l);
  void removeAppListener(int id);
  void raise(AppEvent e, const std::string& url = "");

  // The back key. A listener returns true when it handled the key.
  using KeyListener = std::function<bool(const std::string& key, KeyPhase phase)>;
  int addKeyListener(KeyListener l);
  void removeKeyListener(int id);
  bool pressKey(const std::string& key, KeyPhase phase);
  // A modal screen takes every key while it stands: the newest grab alone hears the keys, and no
  // listener under it does, until it is released.
  int grabKeys(KeyListener l);
  void releaseKeys(int id);
  bool keysGrabbed() const { return !keyGrabs_.empty(); }

  // Arguments the app was launched with (an app link among them).
  std::vector<std::string> launchArgs;
  bool idleTimer = true;
  bool statusBarHidden = false;

 private:
  const FrameClock& frames_;
  bool fixed_ = false;
  std::int64_t fixedStart_ = 0;
  std::int64_t shift_ = 0;
  int nextId_ = 1;
  std::vector<std::pair<int, AppListener>> appListeners_;
  std::vector<std::pair<int, KeyListener>> keyListeners_;
  std::vector<std::pair<int, KeyListener>> keyGrabs_;
};

}  // namespace eng
