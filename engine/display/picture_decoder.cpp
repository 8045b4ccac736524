#include "engine/display/picture_decoder.hpp"

#include <SDL.h>

#include "engine/display/picture_library.hpp"

namespace eng {

namespace {
// Whether every pixel's alpha is 255: read where the format keeps alpha, so that no converted copy
// of a large picture is made just to look. For 32-bit pixels with an alpha mask.
bool alphaAllOpaque(SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & f->Amask) != f->Amask) return false;
  }
  return true;
}

bool isOpaque(SDL_Surface* s) {
  if (!s) return false;
  if (!SDL_ISPIXELFORMAT_ALPHA(s->format->format)) return true;
  if (s->format->BytesPerPixel == 4 && s->format->Amask != 0 && !SDL_MUSTLOCK(s)) return alphaAllOpaque(s);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  bool opaque = alphaAllOpaque(rgba);
  SDL_FreeSurface(rgba);
  return opaque;
}
}  // namespace

DecodedPicture decodePicture(const std::string& file) {
  SDL_Surface* s = loadPicture(file);
  return {s, isOpaque(s)};
}

PictureDecoder::PictureDecoder() {
  thread_ = std::thread([this] {
    run();
    // SDL keeps a failed load's error text in storage of this thread, which only SDL's own threads
    // free by themselves.
    SDL_TLSCleanup();
  });
}

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

std::shared_future<DecodedPicture> PictureDecoder::decode(const std::string& file) {
  std::packaged_task<DecodedPicture()> task([file] { return decodePicture(file); });
  std::shared_future<DecodedPicture> result = task.get_future().share();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
  return result;
}

void PictureDecoder::run() {
  for (;;) {
    std::packaged_task<DecodedPicture()> task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // What is still queued when the renderer goes is decoded all the same: its results are waited for.
      if (queue_.empty()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    task();
  }
}

}  // namespace eng
