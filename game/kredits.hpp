#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"

namespace eng {
class App;
class Button;
class Text;
}  // namespace eng

namespace lintrel {

inline constexpr std::size_t S_kreditLinesPerPage = 8;
using KreditPage = std::array<const char*, S_kreditLinesPerPage>;
// The artists and firms whose sounds, music, fonts and icons the game uses.
extern const std::array<KreditPage, 3> kreditPages;

// The Credits screen "kredits": the build's version and three pages of thanks, turned with Next and
// Prev. Built once and kept; every visit starts on page 1.
class KreditsScene : public eng::Scene {
 public:
  static constexpr float S_disabledAlpha = 0.4f;
  static constexpr float S_lineGap = 18;  // under each credit line's last row

  using eng::Scene::Scene;

  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;
  void willExit() override;

  void showPage(int page);
  void showNext() { showPage(currentPage_ + 1); }
  void showPrev() { showPage(currentPage_ - 1); }

  int currentPage() const { return currentPage_; }
  eng::Button* nextButton() const { return next_.get(); }
  eng::Button* prevButton() const { return prev_.get(); }
  eng::Text* versionLine() const { return version_.get(); }
  const std::vector<std::shared_ptr<eng::Text>>& lines() const { return lines_; }

  // "Version 1.2.20150311a. Visit us at ..." for this build.
  static std::string versionText(const std::string& buildTag, const std::string& pageAddress);

 private:
  std::shared_ptr<eng::Button> next_, prev_;
  std::shared_ptr<eng::Text> version_;
  std::vector<std::shared_ptr<eng::Text>> lines_;
  float linesTop_ = 0;
  int currentPage_ = 1;
};

// Registers the screen under "kredits".
void registerKreditsScene(eng::App& app);

}  // namespace lintrel
