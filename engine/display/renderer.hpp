#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class FontBook;
class Log;

// Draws a display list through an SDL renderer whose logical size is the 800 x 1280 content area.
// Pictures are cached by path; texts and rounded shapes are rendered to textures once and again
// only when they change.
class Renderer {
 public:
  using PathResolver = std::function<std::string(const std::string&)>;
  Renderer(SDL_Renderer* renderer, FontBook& fonts, Log& log, PathResolver resolve);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void draw(const Group& root, Color clear);
  // The last frame drawn, RGBA, width x height of the renderer's output.
  bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
  bool savePng(const std::string& path);
  SDL_Renderer* sdl() { return renderer_; }
  std::size_t cachedTextures() const { return objectTextures_.size() + pictures_.size(); }

 private:
  struct ObjectTexture {
    std::weak_ptr<const DisplayObject> owner;
    std::uint64_t revision = 0;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  void drawObject(const DisplayObject& o, const Affine& parent, float alpha);
  void drawQuad(const Affine& m, const Bounds& box, SDL_Texture* tex, Color c, float u0 = 0, float v0 = 0,
                float u1 = 1, float v1 = 1);
  SDL_Texture* picture(const std::string& path, int* w = nullptr, int* h = nullptr);
  ObjectTexture* objectTexture(const DisplayObject& o);
  SDL_Texture* renderText(const Text& t, int& w, int& h);
  SDL_Texture* renderRounded(const DisplayObject& o, int& w, int& h);
  SDL_Texture* fromSurface(SDL_Surface* s);
  void sweep();

  SDL_Renderer* renderer_;
  FontBook& fonts_;
  Log& log_;
  PathResolver resolve_;
  std::map<std::string, SDL_Texture*> pictures_;
  std::map<std::string, bool> missing_;
  std::set<SDL_Texture*> opaque_;
  std::map<const DisplayObject*, ObjectTexture> objectTextures_;
  std::uint64_t frames_ = 0;
};

}  // namespace eng
