#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"

// One frame (update and draw) of a board-sized scene on the headless software renderer:
// 25 piece images, a dozen texts and transitions running all the while, as during a drop: every
// circle glides, and two spin away as emptied cells do. (Fading pictures cost more on the software
// renderer: its blitter has no fast path for a picture's alpha times a fade.)
static void BM_HeadlessFrame(benchmark::State& state) {
  eng::AppConfig config;
  config.documentsDir = (std::filesystem::temp_directory_path() / "lintrel-bench").string();
  config.assetRoot = LINTREL_BUILD_DIR;
  config.backend = eng::BackendKind::Headless;
  config.echoLog = false;
  eng::App app(config);
  auto& d = app.display();
  auto& layer = app.stage().scenes();
  d.newImageRect(&layer, "assets/themes/material/static_background.png", 800, 1280)->setPosition(400, 640);
  std::vector<std::shared_ptr<eng::Image>> pieces;
  for (int i = 0; i < 25; ++i) {
    auto p = d.newImageRect(&layer, "assets/game/piece_" + std::to_string(1 + i % 4) + ".png", 128, 128);
    p->setPosition(144.0f + 128.0f * static_cast<float>(i % 5), 400.0f + 128.0f * static_cast<float>(i / 5));
    pieces.push_back(p);
  }
  std::vector<std::shared_ptr<eng::Text>> texts;
  for (int i = 0; i < 12; ++i)
    texts.push_back(d.newText(&layer, "Score " + std::to_string(i * 1000), 400, 40.0f + 28.0f * static_cast<float>(i),
                              eng::FontFace::System, 26));
  int frame = 0;
  for (auto _ : state) {
    if (frame % 30 == 0) {
      bool down = frame % 60 == 0;
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        eng::Tween t;
        t.y = pieces[i]->y + (down ? 64.0f : -64.0f);
        if (i < 2) t.rotation = pieces[i]->rotation + 360;
        t.time = 900;
        t.easing = eng::Easing::InExpo;
        app.transitions().to(1, pieces[i], t);
      }
      texts[0]->setText("Score " + std::to_string(frame));
    }
    app.step();
    app.draw();
    ++frame;
  }
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
