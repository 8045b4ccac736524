#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/system_screen.hpp"

namespace eng {

class App;

// The device's alert dialog, drawn by the engine above everything: a title, a message and one to
// three buttons. It never blocks the frame loop; the callback gets the 1-based index of the button
// pressed. The last button is the alert's cancel: the device's back key presses it. Several alerts
// may stand at once, the newest on top, and a touch or the back key answers the top one.
class Alerts {
 public:
  using Callback = std::function<void(int buttonIndex)>;
  explicit Alerts(App& app) : app_(app) {}

  int show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
           Callback onComplete = nullptr);
  void cancel(int id);
  // Presses a button of the top alert, as a finger would.
  bool press(int buttonIndex);
  std::size_t count() const { return open_.size(); }
  struct Open {
    int id;
    std::string title, message;
    std::vector<std::string> buttons;
    Callback onComplete;
    std::unique_ptr<SystemScreen> screen;
  };
  const std::vector<Open>& open() const { return open_; }

 private:
  void close(int id, int buttonIndex);
  App& app_;
  std::vector<Open> open_;
  int nextId_ = 1;
};

}  // namespace eng
