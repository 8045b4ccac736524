#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace eng {
class App;
}

namespace lintrel {

// An asset table: image key -> picture path under the asset root.
using ThemeTable = std::map<std::string, std::string, std::less<>>;

// The material look, which both editions start with. Keys ending in "_over" are the pressed picture of
// the key without that ending; keys ending in "_sheet" are sprite sheets.
const ThemeTable& skyscrapersTheme();

// `theme`: the asset table every screen takes its pictures from, one per App. Empty until start-up
// fills it.
class Theme {
 public:
  explicit Theme(eng::App& app) : app_(app) {}

  // Start-up: the build's theme "material" puts skyscrapersTheme in force.
  void fill(std::string_view themeName);
  // Puts another table in force for the rest of the run (the theme chooser).
  void use(const ThemeTable& table);

  bool has(std::string_view key) const;
  // The picture path of a key; empty, with one logged error per key, for a key the table lacks.
  const std::string& operator[](std::string_view key) const;
  const ThemeTable& entries() const { return table_; }

 private:
  eng::App& app_;
  ThemeTable table_;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace lintrel
