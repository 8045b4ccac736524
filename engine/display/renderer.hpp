#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"
#include "engine/display/draw_call.hpp"
#include "engine/display/picture_decoder.hpp"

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

  // nowMs: the game's clock, when there is one; a picture's idle time is then also counted in it.
  void draw(const Group& root, Color clear, std::int64_t nowMs = kNoClock);
  // The surface the SDL renderer draws into, when it is a software one: a frame then redraws only
  // the boxes that changed over a kept layer of what did not. Without one every frame is drawn whole.
  void setTargetSurface(std::function<SDL_Surface*()> target) { target_ = std::move(target); }
  void setPartialRedraw(bool on) { partialRedraw_ = on; }
  // Small pictures drawn scaled with a smooth filter are stretched once to their size on the output
  // and copied from then on, pixel for pixel what stretching them every frame gives.
  void setPrescale(bool on) { prescale_ = on; }
  // The next frame is drawn whole, letter-box bars and all (the window lost what it showed).
  void invalidate() { cacheValid_ = false, barsDrawn_ = false; }
  // Whether the last frame redrew only changed boxes, and the boxes of output pixels it drew: those
  // boxes, the content area of a whole frame whose letter-box bars stood, or the whole output.
  // None for a frame drawn without a target surface.
  bool lastFramePartial() const { return lastPartial_; }
  const std::vector<SDL_Rect>& changedPixels() const { return changed_; }
  // The last frame drawn, RGBA, width x height of the renderer's output, letter-box bars and all.
  bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
  bool savePng(const std::string& path);
  SDL_Renderer* sdl() { return renderer_; }
  std::size_t cachedTextures() const { return shared_.size() + pictures_.size(); }
  std::size_t cachedPictures() const { return pictures_.size(); }
  // Bytes of the kept layer partial frames restore from; none while no layer is kept.
  std::size_t keptLayerBytes() const;
  // Lets the kept layer go now (a screen change, whose frames redraw every pixel, has begun); the
  // next whole frame that keeps something takes one again.
  void dropKeptLayer();
  // Output pixels per content unit, as of the last frame drawn.
  float scale() const { return scale_; }

  // Pictures at least this large (bytes of pixels) are let go after this many frames not drawn, or
  // once neither the last frame nor this long on the game's clock drew them: a screen that redraws
  // rarely (a board's clock bar) would otherwise hold a gone screen's pictures for long.
  static constexpr std::size_t kLargePictureBytes = 1u << 17;
  static constexpr std::uint64_t kLargePictureFrames = 30;
  static constexpr std::int64_t kLargePictureIdleMs = 1000;
  // Texts' and shapes' textures, and stretched copies of small pictures, likewise.
  static constexpr std::uint64_t kTextureFrames = 60;
  static constexpr std::int64_t kTextureIdleMs = 2000;
  static constexpr std::int64_t kNoClock = -1;
  // Without a kept layer, a frame that changes more than this many tenths of the output is drawn whole.
  static constexpr long long kMostChangedTenths = 6;
  static constexpr std::size_t kMaxChangedRects = 12;
  static constexpr long long kPrescaledPixels = 256 * 256;
  // Lets go at once of these pictures (a purged screen's), but for icons and unless something under
  // the stage root still shows them.
  void releasePictures(const std::set<std::string>& paths, const Group& stageRoot);
  // The same, unless `stillNamed` names them.
  void releasePictures(const std::set<std::string>& paths, const std::set<std::string>& stillNamed);
  // Starts decoding these pictures on another thread (a screen being entered), so that the frame
  // that first draws them does not decode them. Off, nothing is decoded before it is drawn.
  void prepare(const std::set<std::string>& paths);
  void setDecodeAhead(bool on) { decodeAhead_ = on; }
  std::size_t picturesBeingPrepared() const { return decoding_.size(); }

 private:
  // The frame, and the time on the game's clock, at which something was last drawn.
  struct LastUse {
    std::uint64_t frame = 0;
    std::int64_t ms = 0;
  };
  // A texture rendered from a text or a shape, shared by every object that draws the same.
  struct SharedTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;         // pixels
    float scale = 1;          // pixels per content unit it was rendered at
    float offsetX = 0;        // pixels of the texture left of the object's box (wide text)
    LastUse lastUsed;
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
    LastUse lastDrawn;
  };
  void drawObject(const DisplayObject& o, const Affine& parent, float alpha);
  // While pictures this frame draws are still decoding, its texts and shapes are rendered and the
  // pictures already decoded made into textures, before the frame waits for the rest.
  void readyWhileDecoding(const DisplayObject& o, float alpha);
  bool stillDecoding() const;
  // Records the SDL call that draws a quad; the frame's calls are made once all are known.
  void drawQuad(const Affine& m, const Bounds& box, SDL_Texture* tex, Color c, float u0 = 0, float v0 = 0,
                float u1 = 1, float v1 = 1, const std::string* picturePath = nullptr);
  void usePrescaled(DrawCall& call, const std::string& path);
  SDL_Texture* prescaledTexture(const DrawCall& call, const std::string& path, int pw, int ph);
  SDL_Texture* picture(const std::string& path, int* w = nullptr, int* h = nullptr);
  SharedTexture* objectTexture(const DisplayObject& o);
  std::string textureKey(const DisplayObject& o) const;
  void renderText(const Text& t, SharedTexture& out);
  void renderRounded(const DisplayObject& o, SharedTexture& out);
  SDL_Texture* fromSurface(SDL_Surface* s);
  void record(DrawCall& call);
  void issue(const DrawCall& call);
  // barsStand: the letter-box bars show what the last whole frame drew there, for this same output.
  void drawWhole(SDL_Surface* target, Color clear, bool barsStand);
  void fillContent();
  bool drawChanged(SDL_Surface* target);
  bool snapshot(SDL_Surface* target);
  std::size_t firstNewCall() const;
  // What a kept layer (and the bars) was drawn for; another output or clear colour makes it useless.
  struct Frame {
    SDL_Surface* target = nullptr;
    int w = 0, h = 0;
    float scaleX = 0, scaleY = 0;
    PixelRect viewport;  // output pixels of the content area
    Color clear;
    bool operator==(const Frame& o) const = default;
  };
  LastUse now() const { return {frames_, nowMs_}; }
  bool idle(const LastUse& last, std::uint64_t frames, std::int64_t ms) const;
  void sweep(bool otherScales = false);
  void releaseIdlePictures();
  static void mapLargeBlocksApart();
  static void returnFreedMemory();
  void freeDecodedThisFrame();
  DecodedPicture takeDecoded(const std::string& path);
  void dropUnusedDecodes();
  bool holdsLargePicture(const std::string& path) const;
  std::map<std::string, Picture>::iterator releasePicture(std::map<std::string, Picture>::iterator it);

  SDL_Renderer* renderer_;
  FontBook& fonts_;
  Log& log_;
  PathResolver resolve_;
  std::map<std::string, Picture> pictures_;
  std::map<std::string, bool> missing_;
  struct Decoding {
    std::shared_future<DecodedPicture> result;
    std::uint64_t asked = 0;  // the frame count when it was asked for
  };
  std::map<std::string, Decoding> decoding_;
  std::unique_ptr<PictureDecoder> decoder_;  // started when first needed
  std::set<SDL_Texture*> opaque_;
  std::map<std::string, SharedTexture> shared_;
  std::map<const DisplayObject*, Binding> bindings_;
  std::uint64_t frames_ = 0;
  std::int64_t nowMs_ = kNoClock;
  LastUse lastSweep_;
  float scale_ = 1;
  float scaleX_ = 1, scaleY_ = 1;
  std::map<SDL_Texture*, std::uint64_t> serials_;
  std::uint64_t lastSerial_ = 0;
  std::vector<DrawCall> calls_, previous_;
  std::function<SDL_Surface*()> target_;
  bool partialRedraw_ = true;
  bool prescale_ = true;
  bool decodeAhead_ = true;
  struct Prescaled {
    SDL_Texture* texture = nullptr;
    LastUse lastUsed;
  };
  std::map<std::string, Prescaled> prescaled_;
  std::map<std::string, SDL_Surface*> decodedThisFrame_;  // small pictures' pixels, until the frame ends
  SDL_Surface* cache_ = nullptr;  // the layer: the first cachedCalls_ calls of a frame, drawn
  std::size_t cachedCalls_ = 0;
  bool cacheValid_ = false;
  bool barsDrawn_ = false;  // the last whole frame cleared the letter-box bars of cacheFrame_
  Frame cacheFrame_;
  std::optional<PixelRect> viewport_;  // of this frame's output
  bool software_ = false;              // SDL's software renderer
  Point rotatedShift_;                 // content units a rotated copy is moved by as it is drawn
  bool lastPartial_ = false;
  std::vector<SDL_Rect> changed_;
};

}  // namespace eng
