#pragma once

namespace eng {

class App;

// Sounds and channels over SDL_mixer; silent when no audio device opens.
class Audio {
 public:
  explicit Audio(App& app) : app_(app) {}

 private:
  App& app_;
};

}  // namespace eng
