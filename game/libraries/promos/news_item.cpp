/*
 * Decides which parts of a cloud news item may be kept and where its link may lead. checkNewsItem
 * reads the id and the optional texts in turn and gives up at the first malformed one, leaving the
 * reason in the note. It then tests a scene or blog link with isSafeNewsLink, which goes through
 * the list of allowed screens or the address rule. A link that fails costs the item only its link,
 * not its place in the news.
 */
#include "game/libraries/promos/news_item.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/net/url.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"

namespace lintrel {

namespace {

// The side screens a news link may open. Boards, match screens and overlays are not among them.
constexpr std::array<std::string_view, 18> kNewsScenes{
    scenes::menu,       scenes::modes,     "modes2",           scenes::scores,     scenes::classicintro,
    scenes::kredits,    scenes::ourgames,  scenes::careerHome, scenes::rewardStoreHome,
    scenes::useZynCaps, scenes::slots,     "virarivi.newsandtips",
    // Older screens that only news leads to.
    "settings", "help", "introover", "leaderboards", "ourgamesold", "tips"};

bool hasControlCharacters(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); });
}

// Reads one optional text field; false when it is there but is no text or is too long.
bool readText(const nlohmann::json& raw, const char* key, std::size_t maxLength, std::optional<std::string>& out,
              std::string& note) {
  auto it = raw.find(key);
  // A missing field and an explicit null both count as fine and leave out unset.
  if (it == raw.end() || it->is_null()) return true;
  if (!it->is_string()) {
    note = std::string("its ") + key + " is not a text";
    return false;
  }
  std::string value = it->get<std::string>();
  if (value.size() > maxLength) {
    note = std::string("its ") + key + " is longer than " + std::to_string(maxLength) + " characters";
    return false;
  }
  out = std::move(value);
  return true;
}

bool readId(const nlohmann::json& raw, nlohmann::json& id, std::string& note) {
  auto it = raw.find("id");
  if (it == raw.end()) {
    note = "it has no id";
    return false;
  }
  // The id keeps its JSON type, so a number is not turned into text here.
  if (it->is_number()) {
    id = *it;
    return true;
  }
  if (it->is_string()) {
    const std::string& s = it->get_ref<const std::string&>();
    if (!s.empty() && s.size() <= S_newsMaxIdLength && !hasControlCharacters(s)) {
      id = *it;
      return true;
    }
  }
  note = "its id is neither a number nor a short text";
  return false;
}

}  // namespace

bool isNewsScene(const std::string& sceneKey) {
  return std::find(kNewsScenes.begin(), kNewsScenes.end(), sceneKey) != kNewsScenes.end();
}

bool isNewsAddress(const std::string& url) {
  constexpr std::string_view scheme = "https://";
  // The scheme alone, with nothing after it, is refused. This test also guarantees that the
  // comparison below has enough characters to read.
  if (url.size() > S_newsMaxTargetLength || url.size() <= scheme.size()) return false;
  if (!std::equal(scheme.begin(), scheme.end(), url.begin(),
                  [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
    return false;
  if (!eng::isHttpUrl(url) || url.find('\\') != std::string::npos) return false;
  // The host part: no user name in front of it, which would make the address read as another site.
  std::string authority = url.substr(scheme.size(), url.find_first_of("/?#", scheme.size()) - scheme.size());
  // The authority runs up to the first slash, question mark or hash. If there is none, npos minus
  // the 8 characters of the scheme is still a huge count, and substr stops at the end of the text.
  // A host written as name@host is refused.
  return !authority.empty() && authority.find('@') == std::string::npos;
}

bool isSafeNewsLink(const std::string& action, const std::string& target) {
  if (action == "scene") return isNewsScene(target);
  if (action == "blog") return isNewsAddress(target);
  return false;
}

NewsCheck checkNewsItem(const nlohmann::json& raw) {
  NewsCheck check;
  if (!raw.is_object()) {
    check.note = "it is not an object";
    return check;
  }
  NewsItem item;
  // Refers into check, so returning check after a failed read carries the reason along with the
  // empty item.
  std::string& note = check.note;
  // The chain stops at the first failure, so the note names the first bad field and later ones are
  // not read.
  if (!readId(raw, item.id, note) || !readText(raw, "title", S_newsMaxTitleLength, item.title, note) ||
      !readText(raw, "text", S_newsMaxTextLength, item.text, note) ||
      !readText(raw, "action", S_newsMaxLinkTextLength, item.action, note) ||
      !readText(raw, "target", S_newsMaxTargetLength, item.target, note) ||
      !readText(raw, "linkText", S_newsMaxLinkTextLength, item.linkText, note))
    return check;
  bool linked = item.action && (*item.action == "scene" || *item.action == "blog");
  // A link without a target is tested as an empty one, which neither rule accepts. An item with
  // some other action skips this step and keeps it as read.
  if (linked && !isSafeNewsLink(*item.action, item.target.value_or(""))) {
    // Shown, but with nothing to follow.
    note = "its " + *item.action + " link goes nowhere news may lead; it is shown without it";
    // The three go together, so no link text remains without a destination. The note above is
    // built first because it still needs the action.
    item.action.reset();
    item.target.reset();
    item.linkText.reset();
  }
  check.item = std::move(item);
  return check;
}

// dump would put quotes around a text, hence the separate case. The number 7 and the text "7" come
// out alike, so this form cannot tell such items apart.
std::string newsIdText(const nlohmann::json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

}  // namespace lintrel
