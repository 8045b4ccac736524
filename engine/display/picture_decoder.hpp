#pragma once
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>

struct SDL_Surface;

namespace eng {

// A picture read from its file: its pixels (none when it cannot be read) and whether every one of
// them is opaque.
struct DecodedPicture {
  SDL_Surface* surface = nullptr;
  bool opaque = false;
};

DecodedPicture decodePicture(const std::string& file);

// Decodes pictures one after another on a thread of its own: SDL surfaces may be made on any
// thread, textures only on the renderer's. One thread, not one a picture, keeps the memory the
// allocator holds for threads small.
class PictureDecoder {
 public:
  PictureDecoder();
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;
  std::shared_future<DecodedPicture> decode(const std::string& file);

 private:
  void run();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<DecodedPicture()>> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace eng
