#include <gtest/gtest.h>

#include <string>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/font_book.hpp"
#include "engine/display/font_library.hpp"
#include "support/test_app.hpp"

namespace {

// Japanese, Chinese and Korean names are drawn in the system's CJK fonts (installed by
// scripts/setup.sh) rather than as the bundled face's boxes.
struct FontFallback : ::testing::Test {
  testing_support::TempDir dir;
  eng::App app{testing_support::testConfig(dir, eng::BackendKind::Headless)};
  eng::FontBook& book = app.display().fonts();
  TTF_Font* face = book.font(eng::FontFace::System, 30);  // opens SDL_ttf
  const eng::FontLibrary& ttf = eng::fontLibrary();
  TTF_Font* cjk = openFirst(false);
  TTF_Font* hangul = openFirst(true);
  void SetUp() override {
    ASSERT_NE(face, nullptr) << ttf.error;
    ASSERT_NE(cjk, nullptr) << "scripts/setup.sh installs a CJK font";
    ASSERT_NE(hangul, nullptr) << "scripts/setup.sh installs a Korean font";
  }
  void TearDown() override {
    if (cjk) ttf.CloseFont(cjk);
    if (hangul) ttf.CloseFont(hangul);
  }
  // The first installed CJK font, or the first made for Korean.
  TTF_Font* openFirst(bool korean) {
    if (!ttf.ok) return nullptr;
    for (const eng::FontBook::CjkFont& font : book.installedCjkFonts())
      if (!korean || font.korean) return ttf.OpenFont(font.path, 30);
    return nullptr;
  }
  int widthIn(TTF_Font* f, const std::string& text) const {
    int w = 0, h = 0;
    ttf.SizeUTF8(f, text.c_str(), &w, &h);
    return w;
  }
};

TEST_F(FontFallback, CharactersTheFaceLacksAreMeasuredAndDrawnInTheCjkFont) {
  struct Case {
    std::string text;
    int expected;
  };
  const Case cases[] = {
      {"さくら", widthIn(cjk, "さくら")},
      {"王小明", widthIn(cjk, "王小明")},
      {"Ann 王", widthIn(face, "Ann ") + widthIn(cjk, "王")},
      {"Αλέξανδρος", widthIn(face, "Αλέξανδρος")},  // the face has Greek: no fallback
      {"김민준", widthIn(hangul, "김민준")},
      {"Ann 김", widthIn(face, "Ann ") + widthIn(hangul, "김")},
      {"王 김", widthIn(cjk, "王") + widthIn(face, " ") + widthIn(hangul, "김")},
      {"가나", widthIn(hangul, "가나")},  // one font for the name, though the CJK font has 가
  };
  for (const Case& c : cases) {
    EXPECT_EQ(book.measureLine(eng::FontFace::System, 30, c.text).x, c.expected) << c.text;
    SDL_Surface* drawn = book.renderLine(eng::FontFace::System, 30, c.text);
    ASSERT_NE(drawn, nullptr) << c.text;
    EXPECT_NEAR(drawn->w, c.expected, 1) << "drawn as wide as measured: " << c.text;
    EXPECT_GE(drawn->h, ttf.FontHeight(face)) << c.text;
    SDL_FreeSurface(drawn);
  }
  EXPECT_NE(widthIn(face, "さくら"), widthIn(cjk, "さくら")) << "the face alone would draw other (box) widths";
  EXPECT_NE(widthIn(face, "김민준"), widthIn(hangul, "김민준")) << "the face alone would draw other (box) widths";
  EXPECT_EQ(book.renderLine(eng::FontFace::System, 30, ""), nullptr);
}

}  // namespace
