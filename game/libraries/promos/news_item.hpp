#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace lintrel {

// One announcement of the cloud news document. The document comes from outside the game, so every
// field is checked before anything of it is kept or shown.
struct NewsItem {
  nlohmann::json id;  // a number or a text; 7 and "7" are different items
  std::optional<std::string> title, text, action, target, linkText;
};

// What the check of one item of the document found: the item, when it can be used, and why it was
// refused or lost its link (for the log; empty when the item was taken whole).
struct NewsCheck {
  std::optional<NewsItem> item;
  std::string note;
};

// The longest texts an item may carry; a longer one marks the whole item as malformed.
inline constexpr std::size_t S_newsMaxIdLength = 64;
inline constexpr std::size_t S_newsMaxTitleLength = 120;
inline constexpr std::size_t S_newsMaxTextLength = 1000;
inline constexpr std::size_t S_newsMaxLinkTextLength = 80;
inline constexpr std::size_t S_newsMaxTargetLength = 2000;

// Checks one element of the document's `news` array field by field. An item without a usable id,
// with a field of the wrong kind or with an overlong text is refused. An item whose link may not be
// followed (a screen that news may not open, an address that is not https) is kept without its link.
NewsCheck checkNewsItem(const nlohmann::json& raw);

// Whether a link of this action and target may be offered: "scene" only to the screens news may
// open, "blog" only to an https address.
bool isSafeNewsLink(const std::string& action, const std::string& target);
// The game's own screens that a news link may open.
bool isNewsScene(const std::string& sceneKey);
// An https address with a host and nothing that could break out of one plain argument.
bool isNewsAddress(const std::string& url);

// The id as the analytics events and the callout carry it: a text as it is, a number as written.
std::string newsIdText(const nlohmann::json& id);

}  // namespace lintrel
