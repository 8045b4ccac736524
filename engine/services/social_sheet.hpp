#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"
#include "engine/services/system_screen.hpp"

namespace eng {

class App;
class Button;

// The social network's own sheets over the game: the login sheet (allow, refuse, cancel) and the
// request dialog (a title, a message, friends to tick, Send and Cancel). A choice calls onChoice
// with the pressed button's id ("allow", "refuse", "cancel", "send") and the ticked friends; the
// device's back key is the sheet's Cancel.
class SocialSheet {
 public:
  using Choice = std::function<void(const std::string& id, const std::vector<std::string>& ticked)>;
  static std::unique_ptr<SocialSheet> login(App& app, const std::string& network, const std::string& appId,
                                            const std::vector<std::string>& permissions, Choice onChoice);
  static std::unique_ptr<SocialSheet> requests(App& app, const std::string& title, const std::string& message,
                                               const std::vector<std::string>& friends, Choice onChoice);
  SocialSheet(const SocialSheet&) = delete;
  SocialSheet& operator=(const SocialSheet&) = delete;
  Group& view() { return screen_.view(); }

 private:
  SocialSheet(App& app, const std::string& name, Choice onChoice);
  void choose(const std::string& id);
  void addChoice(const std::string& id, const std::string& label, float y, bool primary);
  App& app_;
  Choice onChoice_;
  SystemScreen screen_;
  std::vector<std::string> friends_;
  std::vector<bool> ticked_;
};

}  // namespace eng
