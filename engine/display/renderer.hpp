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
// Pictures are decoded when first drawn and cached by path; a large one that has not been drawn for a
// while (its scene has gone) is let go. Texts and rounded shapes are rendered to textures at the
// output's pixel scale, so they stay crisp in any window size; identical ones share one texture,
// rendered again only when they change or the scale does.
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
  std::size_t cachedTextures() const { return shared_.size() + pictures_.size(); }
  std::size_t cachedPictures() const { return pictures_.size(); }
  // Output pixels per content unit, as of the last frame drawn.
  float scale() const { return scale_; }

  // Pictures at least this large (bytes of pixels) are let go after this many frames not drawn.
  static constexpr std::size_t kLargePictureBytes = 1u << 20;
  static constexpr std::uint64_t kLargePictureFrames = 30;

 private:
  // A texture rendered from a text or a shape, shared by every object that draws the same.
  struct SharedTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;         // pixels
    float scale = 1;          // pixels per content unit it was rendered at
    float offsetX = 0;        // pixels of the texture left of the object's box (wide text)
    std::uint64_t lastUsed = 0;
  };
  struct Binding {
    std::weak_ptr<const DisplayObject> owner;
    std::uint64_t revision = 0;
    float scale = 0;
    SharedTexture* shared = nullptr;
  };
  struct Picture {
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    std::uint64_t lastDrawn = 0;
  };
  void drawObject(const DisplayObject& o, const Affine& parent, float alpha);
  void drawQuad(const Affine& m, const Bounds& box, SDL_Texture* tex, Color c, float u0 = 0, float v0 = 0,
                float u1 = 1, float v1 = 1);
  SDL_Texture* picture(const std::string& path, int* w = nullptr, int* h = nullptr);
  SharedTexture* objectTexture(const DisplayObject& o);
  std::string textureKey(const DisplayObject& o) const;
  void renderText(const Text& t, SharedTexture& out);
  void renderRounded(const DisplayObject& o, SharedTexture& out);
  SDL_Texture* fromSurface(SDL_Surface* s);
  void sweep(bool otherScales = false);
  void releaseIdlePictures();

  SDL_Renderer* renderer_;
  FontBook& fonts_;
  Log& log_;
  PathResolver resolve_;
  std::map<std::string, Picture> pictures_;
  std::map<std::string, bool> missing_;
  std::set<SDL_Texture*> opaque_;
  std::map<std::string, SharedTexture> shared_;
  std::map<const DisplayObject*, Binding> bindings_;
  std::uint64_t frames_ = 0;
  float scale_ = 1;
};

}  // namespace eng
