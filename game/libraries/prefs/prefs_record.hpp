#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace eng {
class FieldReader;
}

namespace lintrel {

// The preferences document prefs.json as a typed record. A field the document lacks stays absent (a
// document is written back as it was read); a field of the wrong kind reads as its default. Keys the
// game does not know are kept as they were stored.
struct PrefsRecord {
  std::optional<double> soundEnabled;
  std::optional<double> seenClassicIntro;
  std::optional<double> musicEnabled;
  std::optional<std::string> gamemode;
  std::optional<std::string> theme;
  nlohmann::json others = nlohmann::json::object();

  static constexpr const char* kDefaultTheme = "arcade";

  // The record of a first start: every field at its default.
  static PrefsRecord defaults();
  static PrefsRecord from(eng::FieldReader& document);
  nlohmann::json toJson() const;
  bool operator==(const PrefsRecord&) const = default;
};

}  // namespace lintrel
