#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace lintrel {

inline constexpr const char* S_ourGamesDatabaseName = "KestraneGames";
inline constexpr const char* S_ourGamesCollectionName = "OurGames";

// One game of the maker's list. The list comes from outside the game, so each field is checked
// before it is shown, fetched or opened; a field that cannot be used is left empty.
struct OurGamesEntry {
  std::string title;
  std::string playPackageName;  // empty: no store page on Android
  std::string noNetworkIcon;    // always one of the pictures shipped under assets/other/
  std::string description;
  std::string iconUrl;     // empty: the shipped picture shows at once
  std::string appStoreId;  // empty: no store page on iOS
};

// The picture a tile shows when the entry names none of the shipped ones.
inline constexpr const char* S_ourGamesPlaceholderIcon = "assets/other/ourgames_placeholder.png";
inline constexpr std::size_t S_ourGamesMaxTitleLength = 60;
inline constexpr std::size_t S_ourGamesMaxDescriptionLength = 300;
inline constexpr std::size_t S_ourGamesMaxEntries = 40;

// Checks one element of a document's `ourGames` array. An element that is not an object, or has no
// usable title and description, is refused (nothing); a bad store id, icon address or picture only
// loses that field.
std::optional<OurGamesEntry> checkOurGamesEntry(const nlohmann::json& raw);

// The entries of a games document in their order, less those that are refused and those of the
// running edition; nothing when the document has no `ourGames` array.
std::optional<std::vector<OurGamesEntry>> readOurGames(const nlohmann::json& document,
                                                       const std::string& runningPackageName);

// The games document built into the app, for when the cloud cannot be read.
const nlohmann::json& builtInOurGames();

// Rules for the outside fields.
bool isPackageName(const std::string& name);
bool isAppStoreId(const std::string& id);
// https, or http to this machine itself (a developer's own server).
bool isIconAddress(const std::string& url);
bool isShippedIcon(const std::string& path);

// The https store page of a game: the App Store by id off Android, Google Play or (on a Kindle) the
// Amazon store by package. Empty when the entry has no id for this platform.
std::string ourGamesStoreUrl(const OurGamesEntry& entry, bool android, bool kindle);

}  // namespace lintrel
