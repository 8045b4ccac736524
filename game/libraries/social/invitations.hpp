#pragma once
#include <string>

namespace eng {
class App;
}

namespace lintrel {

// The e-mail and text-message invitations to a match, carrying its invite code.
// The game-type line of the e-mail: only Death Match and Best of 3 have one.
std::string getGameText(const std::string& gameType);
// Where the game is installed from: the settings "appStoreUrl" and "playStoreUrl", else the game's pages.
std::string getAppStoreUrl(eng::App& app);
std::string getPlayStoreUrl(eng::App& app);

inline constexpr const char* kInviteSubject = "Voltrane Game Invite";
std::string emailInviteBody(const std::string& code, const std::string& gameType, const std::string& appStoreUrl,
                            const std::string& playStoreUrl);
std::string textInviteBody(const std::string& code);
// The e-mail as plain text, for the player to copy where no mail program is set up.
std::string emailInvitePlainText(const std::string& code, const std::string& gameType, const std::string& appStoreUrl,
                                 const std::string& playStoreUrl);

// Open the desktop's mail or message composer with no recipient; where it has none, the message
// shows in an alert with a Copy button. False (and nothing shown) without a valid invite code.
bool emailGameInvite(eng::App& app, const std::string& code, const std::string& gameType);
bool textGameInvite(eng::App& app, const std::string& code, const std::string& gameType);

}  // namespace lintrel
