#pragma once
#include <string>

#include "game/libraries/helper/tooltip_content.hpp"

namespace eng {
class App;
}

namespace lintrel {

// The store page where a player rates the game: the App Store by the game's store id, or on Android
// the Google Play or, on a Kindle, the Amazon page of its package. Empty when the id is not set.
std::string storeRatingUrl(bool android, bool kindle, const std::string& packageName, const std::string& appStoreId);
// The game's page in the social network's own app. Empty when the page id is not set.
std::string socialPageUrl(const std::string& pageId);

// The rate-the-app and social-page actions of this device and their companions, which mark the
// link as used in the globals document.
TooltipActions linkActions(eng::App& app);

}  // namespace lintrel
