/*
 * Turns a games document into entries fit to show and builds the store address of each.
 * readOurGames hands every array element to checkOurGamesEntry, which reads each field through
 * textField and then applies the rule for its kind. A bad title or description drops the whole
 * entry, while any other bad field is emptied or, for the shipped picture, replaced by the
 * placeholder. ourGamesStoreUrl appends ids and package names unescaped, so it depends on those
 * checks having run.
 */
#include "game/libraries/ourgames/ourgames_entry.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/net/url.hpp"
#include "game/libraries/promos/news_item.hpp"

namespace lintrel {

namespace {

// The pictures shipped for the tiles; a list may name only these.
constexpr std::array<std::string_view, 6> kShippedIcons{
    "assets/other/ourgames_lintrel.png",  "assets/other/ourgames_lintrel_pro.png",
    "assets/other/ourgames_quarrow.png",  "assets/other/ourgames_tessly.png",
    "assets/other/ourgames_brimwork.png", S_ourGamesPlaceholderIcon};

// The cast matters because std::iscntrl is undefined for negative char values, which UTF-8 bytes
// can be. With allowNewlines only the line feed passes; a tab or carriage return is still refused.
bool hasControlCharacters(const std::string& s, bool allowNewlines) {
  return std::any_of(s.begin(), s.end(), [allowNewlines](char c) {
    if (allowNewlines && c == '\n') return false;
    return std::iscntrl(static_cast<unsigned char>(c)) != 0;
  });
}

// The text under `key`, or empty when it is absent, not a text, too long or holds control characters.
std::string textField(const nlohmann::json& raw, const char* key, std::size_t maxLength, bool allowNewlines = false) {
  // The caller must pass an object, as checkOurGamesEntry makes sure of first.
  auto it = raw.find(key);
  if (it == raw.end() || !it->is_string()) return {};
  const std::string& value = it->get_ref<const std::string&>();
  // The length is counted in bytes, so a letter that takes two bytes in UTF-8 uses two of the
  // allowance. An overlong text is refused whole, not cut.
  if (value.size() > maxLength || hasControlCharacters(value, allowNewlines)) return {};
  return value;
}

bool startsWith(const std::string& s, std::string_view prefix) {
  // The size test comes first because std::equal would otherwise read past the end of a shorter s.
  return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin());
}

// Has the shape readOurGames expects of an outside document. It is parsed without a catch, so a
// syntax error here would throw on the first call of builtInOurGames. A picture named here must
// also be in kShippedIcons, or the entry check swaps it for the placeholder.
const char* kBuiltInList = R"({"ourGames": [
  {"title": "Lintrel", "playPackageName": "com.lintrel.game", "appStoreId": "981240117",
   "noNetworkIcon": "assets/other/ourgames_lintrel.png", "iconUrl": "",
   "description": "Trade circles on a five by five board and clear runs of three before the clock runs out."},
  {"title": "Lintrel Pro", "playPackageName": "com.lintrel.game.pro", "appStoreId": "981240569",
   "noNetworkIcon": "assets/other/ourgames_lintrel_pro.png", "iconUrl": "",
   "description": "Every mode of Lintrel without ads, with a bigger first purse of Zyn caps."},
  {"title": "Quarrow", "playPackageName": "com.kestrane.quarrow", "appStoreId": "912233481",
   "noNetworkIcon": "assets/other/ourgames_quarrow.png", "iconUrl": "",
   "description": "Slide the arrows into lines and watch the chains fall. A quick puzzle for every break."},
  {"title": "Tessly", "playPackageName": "com.kestrane.tessly", "appStoreId": "899100532",
   "noNetworkIcon": "assets/other/ourgames_tessly.png", "iconUrl": "",
   "description": "Fit the tiles, fill the board, beat your friends' best in daily challenges."},
  {"title": "Brimwork", "playPackageName": "com.kestrane.brimwork", "appStoreId": "877410290",
   "noNetworkIcon": "assets/other/ourgames_brimwork.png", "iconUrl": "",
   "description": "Pour, mix and match the colours before the glasses overflow."}
]})";

}  // namespace

bool isPackageName(const std::string& name) {
  // Dotted Java-style segments: letters, digits and underscores, at least two segments.
  if (name.empty() || name.size() > 150 || name.front() == '.' || name.back() == '.') return false;
  // True while the next character would begin a segment. It makes "com..x" fail at the second dot
  // and "com.1a" fail at the digit, while "com.a_1" passes. A trailing dot would get through the
  // loop, which is why it is refused above.
  bool segmentStart = true;
  int dots = 0;
  for (char c : name) {
    if (c == '.') {
      if (segmentStart) return false;
      segmentStart = true;
      ++dots;
      continue;
    }
    bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
    if (segmentStart && !letter) return false;
    if (!letter && !std::isdigit(static_cast<unsigned char>(c)) && c != '_') return false;
    segmentStart = false;
  }
  // One dot means two segments, so a bare "game" is refused.
  return dots >= 1;
}

bool isAppStoreId(const std::string& id) {
  return !id.empty() && id.size() <= 15 &&
         std::all_of(id.begin(), id.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool isIconAddress(const std::string& url) {
  if (isNewsAddress(url)) return true;
  // Plain http only to this machine itself.
  for (std::string_view local : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/"})
    if (startsWith(url, local)) return eng::isHttpUrl(url) && url.find_first_of("\\@") == std::string::npos;
  return false;
}

bool isShippedIcon(const std::string& path) {
  return std::find(kShippedIcons.begin(), kShippedIcons.end(), path) != kShippedIcons.end();
}

std::optional<OurGamesEntry> checkOurGamesEntry(const nlohmann::json& raw) {
  if (!raw.is_object()) return std::nullopt;
  OurGamesEntry entry;
  entry.title = textField(raw, "title", S_ourGamesMaxTitleLength);
  // The description is the one field that may contain line breaks.
  entry.description = textField(raw, "description", S_ourGamesMaxDescriptionLength, true);
  if (entry.title.empty() || entry.description.empty()) return std::nullopt;
  entry.playPackageName = textField(raw, "playPackageName", 150);
  if (!isPackageName(entry.playPackageName)) entry.playPackageName.clear();
  entry.appStoreId = textField(raw, "appStoreId", 15);
  if (!isAppStoreId(entry.appStoreId)) entry.appStoreId.clear();
  entry.iconUrl = textField(raw, "iconUrl", 2000);
  if (!isIconAddress(entry.iconUrl)) entry.iconUrl.clear();
  entry.noNetworkIcon = textField(raw, "noNetworkIcon", 200);
  // Unlike the other optional fields this one is never left empty, so a tile has a picture even
  // without an icon address.
  if (!isShippedIcon(entry.noNetworkIcon)) entry.noNetworkIcon = S_ourGamesPlaceholderIcon;
  return entry;
}

std::optional<std::vector<OurGamesEntry>> readOurGames(const nlohmann::json& document,
                                                       const std::string& runningPackageName) {
  if (!document.is_object()) return std::nullopt;
  auto list = document.find("ourGames");
  if (list == document.end() || !list->is_array()) return std::nullopt;
  std::vector<OurGamesEntry> entries;
  for (const nlohmann::json& raw : *list) {
    auto entry = checkOurGamesEntry(raw);
    if (!entry) continue;
    // The running edition's own entry, even one whose package had to be refused as malformed.
    auto package = raw.find("playPackageName");
    // Calling find on raw is possible here because the entry check has already refused anything
    // that is not an object. A package stored as something other than text simply compares
    // unequal.
    if (!runningPackageName.empty() && package != raw.end() && *package == runningPackageName) continue;
    entries.push_back(std::move(*entry));
    // Counts only kept entries; refused ones and the running edition's own do not use up the limit
    // of 40.
    if (entries.size() == S_ourGamesMaxEntries) break;
  }
  return entries;
}

const nlohmann::json& builtInOurGames() {
  // Parsed on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const nlohmann::json list = nlohmann::json::parse(kBuiltInList);
  return list;
}

std::string ourGamesStoreUrl(const OurGamesEntry& entry, bool android, bool kindle) {
  // Off Android the kindle flag is ignored and only the App Store id counts.
  if (!android) return entry.appStoreId.empty() ? "" : "https://apps.apple.com/app/id" + entry.appStoreId;
  if (entry.playPackageName.empty()) return "";
  // A name that passed isPackageName holds only letters, digits, underscores and dots, so it needs
  // no escaping in the query.
  return kindle ? "https://www.amazon.com/gp/mas/dl/android?p=" + entry.playPackageName
                : "https://play.google.com/store/apps/details?id=" + entry.playPackageName;
}

}  // namespace lintrel
