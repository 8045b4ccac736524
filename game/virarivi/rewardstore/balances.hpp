#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"

namespace eng {
class App;
class Image;
class Rect;
class Text;
}  // namespace eng

namespace lintrel {

// The store's profile balance panel, one per device: app.module<ProfileBalances>(). Every profile
// with its reward points, the current one marked; touching a row makes that profile the one the
// player shops as. No screen of the game shows it.
class ProfileBalances {
 public:
  static constexpr float S_firstRowY = 1280 - 200, S_rowSpacing = 60;
  static constexpr float S_markedBarAlpha = 0.3f, S_markedPictureAlpha = 0.5f;

  explicit ProfileBalances(eng::App& app);
  ~ProfileBalances();

  // Builds the panel; a touched row writes "Shopping as: <name>" into `label`.
  eng::GroupPtr showProfileBalances(const std::shared_ptr<eng::Text>& label);
  void removeProfileBalances();
  // What touching the row of that profile does.
  void selectProfile(std::size_t row);

  eng::Group* group() const { return group_.get(); }
  std::size_t rowCount() const { return rows_.size(); }
  bool isMarked(std::size_t row) const;

 private:
  struct Row {
    std::string name;  // as stored: the row makes that profile current
    std::shared_ptr<eng::Rect> bar;
    std::shared_ptr<eng::Image> selected;
  };
  void mark(std::size_t row, bool on);

  eng::App& app_;
  eng::GroupPtr group_;
  std::vector<Row> rows_;
  std::weak_ptr<eng::Text> label_;
};

}  // namespace lintrel
