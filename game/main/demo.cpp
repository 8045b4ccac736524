/*
 * Registers a scene that shows the engine at work: text, pictures, touch and a native alert.
 * Creating the scene lays everything out once; after that only the listeners act. Each circle's
 * listener follows a finger from touch to release, using an offset kept in the scene.
 */
#include "game/main/demo.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/input/touch_input.hpp"
#include "engine/native/alerts.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"

namespace lintrel {

namespace {

class DemoScene : public eng::Scene {
 public:
  using eng::Scene::Scene;

  void create(const eng::SceneParams&) override {
    auto& d = app().display();
    auto bg = d.newImageRect(&view(), "assets/themes/material/static_background.png", 800, 1280);
    bg->x = 400, bg->y = 640;
    eng::TextOptions title;
    title.text = "Lintrel", title.x = 400, title.y = 150, title.font = eng::FontFace::Display, title.fontSize = 90;
    title.color = {23, 181, 148, 255};
    d.newText(&view(), title);
    // A copy of the title, so the hint keeps its centre x and changes only what differs.
    eng::TextOptions hint = title;
    hint.text = "Drag a circle", hint.y = 250, hint.fontSize = 36, hint.font = eng::FontFace::System;
    hint.color = {220, 225, 230, 255};
    d.newText(&view(), hint);

    const char* kinds[] = {"1", "2", "3", "4", "16"};
    for (int i = 0; i < 5; ++i) {
      auto piece = d.newImageRect(&view(), std::string("assets/game/piece_") + kinds[i] + ".png", 128, 128);
      // The centres run 160, 280, 400, 520, 640, an even row about the middle of the 800-wide
      // background.
      piece->x = 160.0f + 120.0f * static_cast<float>(i);
      piece->y = 560;
      piece->name = std::string("piece ") + kinds[i];
      // The listener belongs to the piece, so holding a shared_ptr in it would make the piece keep
      // itself alive.
      eng::DisplayObject* raw = piece.get();
      piece->addTouchListener([this, raw](eng::TouchEvent& ev) {
        if (ev.phase == eng::TouchPhase::Began) {
          // Focus keeps this finger's later events coming to the piece even when the finger slips
          // off the picture.
          app().touch().setFocus(raw, ev.id);
          raw->toFront();
          // Keeps the piece from jumping to the finger: touched at x 170 with its centre at 160,
          // the offset is -10, and a move to 300 puts the centre at 290.
          grabX_ = raw->x - ev.x, grabY_ = raw->y - ev.y;
        } else if (ev.phase == eng::TouchPhase::Moved) {
          raw->x = ev.x + grabX_, raw->y = ev.y + grabY_;
        } else {
          // Reached by every phase but Began and Moved, so a cancelled touch gives up the focus
          // too.
          app().touch().releaseFocus(ev.id);
        }
        return true;
      });
    }

    eng::ButtonOptions b;
    b.id = "alert";
    b.defaultFile = "assets/themes/material/menu_button.png";
    b.overFile = "assets/themes/material/menu_button_over.png";
    b.width = 371, b.height = 98, b.label = "Say hello", b.fontSize = 34;
    b.onRelease = [this](eng::ButtonEvent&) {
      app().alerts().show("Hello", "The engine is running.", {"OK"});
      return true;
    };
    auto button = eng::Button::create(app(), &view(), b);
    button->x = 400, button->y = 900;
  }

 private:
  float grabX_ = 0, grabY_ = 0;
};

}  // namespace

void registerDemoScene(eng::App& app) {
  app.scenes().registerScene("demo", [](eng::App& a) { return std::make_unique<DemoScene>(a); });
}

}  // namespace lintrel
