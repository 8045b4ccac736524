#pragma once
#include <string>

namespace eng {

// SDL's video, held while a window may be opened: SDL counts its users, so a window made meanwhile
// shares this start. A machine without a display is refused here, before anything else starts:
// SDL would fall back to drawing into memory (its offscreen or dummy driver), a window nobody
// sees, unless SDL_VIDEODRIVER asked for just that.
class VideoSession {
 public:
  VideoSession();
  ~VideoSession();
  VideoSession(const VideoSession&) = delete;
  VideoSession& operator=(const VideoSession&) = delete;

  // Empty when a window can be shown; else why not, in plain words ("no display: DISPLAY is not
  // set, and no Wayland display answers").
  const std::string& problem() const { return problem_; }

 private:
  bool started_ = false;
  std::string problem_;
};

}  // namespace eng
