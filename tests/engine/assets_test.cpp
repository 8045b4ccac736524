// Checks what the asset generator left in the build: every file its manifest lists exists and
// loads, pictures have the sizes the screens draw them at, the circles show their directions,
// every sound parses, and every theme key has a picture.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/display/font_library.hpp"
#include "engine/display/picture_library.hpp"

namespace {

namespace fs = std::filesystem;

// Compile-time path of the build directory. Manifest and theme paths start with "assets/" and are
// joined to it.
const fs::path kBuild = LINTREL_BUILD_DIR;

// A file that can't be opened gives an empty list rather than an error, so a missing manifest
// shows up as a failed size check in ManifestListsFilesThatExist. Blank lines are dropped.
std::vector<std::string> lines(const fs::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

bool endsWith(const std::string& s, const std::string& end) {
  // The length test comes first because size() is unsigned: a shorter s would wrap round to a huge
  // start position.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Loads a picture, converts it to RGBA32 and frees it at the end of the scope. s stays null when
// loading or conversion fails, so tests assert on it before calling at().
struct Surface {
  SDL_Surface* s = nullptr;
  explicit Surface(const fs::path& p) {
    SDL_Surface* loaded = eng::loadPicture(p);
    if (loaded) s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~Surface() { SDL_FreeSurface(s); }
  SDL_Color at(int x, int y) const {
    // Rows are pitch bytes apart, which may be more than w * 4. Pixel (2, 1) starts at pitch + 8.
    // There is no bounds check, so x and y must lie inside the picture.
    auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
  }
};

// Perceived brightness from 0 for black to 1 for white; the weights add up to 1. Alpha is ignored.
float luminance(SDL_Color c) { return (0.299f * float(c.r) + 0.587f * float(c.g) + 0.114f * float(c.b)) / 255.f; }

struct AssetsTest : ::testing::Test {
  std::vector<std::string> manifest = lines(kBuild / "assets/manifest.txt");
  // Built from manifest, so it must stay declared after it. Tests use it for lookups by path.
  std::set<std::string> listed{manifest.begin(), manifest.end()};
};

TEST_F(AssetsTest, ManifestListsFilesThatExist) {
  // An assertion, not an expectation: with an empty manifest the loop below would check nothing
  // and pass.
  ASSERT_GT(manifest.size(), 300u) << "run the build first: the assets target writes " << kBuild / "assets";
  for (auto& path : manifest) {
    EXPECT_EQ(path.rfind("assets/", 0), 0u) << path;
    EXPECT_TRUE(fs::is_regular_file(kBuild / path)) << path;
    EXPECT_GT(fs::file_size(kBuild / path), 0u) << path;
  }
}

TEST_F(AssetsTest, EveryPictureLoadsAtItsSize) {
  // The sizes the screens place these pictures at.
  const std::vector<std::tuple<const char*, int, int>> sizes{
      {R"(assets/game/piece_.*\.png)", 128, 128},
      {R"(assets/themes/material/menu_button(_over)?\.png)", 371, 98},
      {R"(assets/back_button(_over)?\.png)", 95, 95},
      {R"(assets/(drop|pause)_button(_over)?\.png)", 148, 148},
      {R"(assets/themes/material/top_menu\.png)", 80, 80},
      {R"(assets/themes/material/drawer_((home|career|challenge|tutorials|extras|share|scores|games|credits)_)?button(_over)?\.png)",
       310, 78},
      {R"(assets/themes/material/drawer_(sound|music)(_dis)?_button(_over)?\.png)", 150, 78},
      {R"(assets/themes/(material|skyscrapers)/(static|help)_background\.png)", 800, 1280},
      {R"(assets/themes/material/(qplay_background|summary_modal)\.png)", 825, 1280},
      {R"(assets/themes/skyscrapers/backgrounds/\w+\.jpg)", 800, 1280},
      {R"(assets/themes/skyscrapers/time_warning\.png)", 64, 64},
      {R"(assets/themes/material/cell_image\.png)", 149, 149},
      {R"(assets/previews/\w+_small\.png)", 120, 120},
      {R"(assets/badges/\w+_badge(_over)?\.png)", 240, 240},
      {R"(assets/badges/\w+_badge_small(_over)?\.png)", 140, 140},
      {R"(assets/badges/decorations/\w+\.png)", 240, 240},
      {R"(assets/themes/material/helper_pointer(_border)?\.png)", 136, 136},
      {R"(assets/themes/material/mini_cancel_green(_over)?\.png)", 73, 73},
      {R"(assets/themes/material/intro_\w+_arrow\.png)", 90, 90},
      {R"(assets/themes/material/intro_two_dots\.png)", 142, 260},
      {R"(assets/themes/material/intro_three_diag\.png)", 444, 444},
      {R"(assets/themes/material/intro_four_dots\.png)", 520, 142},
      {R"(assets/themes/material/intro_drop_border\.png)", 215, 215},
      {R"(assets/themes/material/(drag_gesture|holepunch)\.png)", 128, 128},
      {R"(assets/themes/material/(scissors_\w+|speedup)_sheet\.png)", 256, 128},  // two 128 x 128 frames
      {R"(assets/themes/material/fan_sheet\.png)", 384, 128},                       // three
      {R"(assets/themes/skyscrapers/events/asteroid_sprite\.png)", 640, 512},
      {R"(assets/themes/skyscrapers/events/meteor_sprite\.png)", 200, 160},
  };
  // Compiled once here, since the loop tries them all on each picture.
  std::vector<std::tuple<std::regex, int, int>> rules;
  for (auto& [pattern, w, h] : sizes) rules.emplace_back(std::regex(pattern), w, h);
  int pictures = 0;
  for (auto& path : manifest) {
    if (!endsWith(path, ".png") && !endsWith(path, ".jpg")) continue;
    ++pictures;
    Surface image(kBuild / path);
    ASSERT_NE(image.s, nullptr) << path << ": " << SDL_GetError();
    EXPECT_GT(image.s->w, 0) << path;
    // A picture must meet the size of whichever rules match it; one that matches none has only to
    // load with a width above 0. \w does not match a slash, so the badge rows leave the
    // decorations folder to its own row.
    for (auto& [pattern, w, h] : rules) {
      if (!std::regex_match(path, pattern)) continue;
      EXPECT_EQ(image.s->w, w) << path;
      EXPECT_EQ(image.s->h, h) << path;
    }
  }
  // Catches a manifest that has enough entries but too few pictures among them.
  EXPECT_GT(pictures, 250);
}

// Looks at the finished picture: samples brightness on a ring round the circle's centre at the
// eight directions and collects those where a pointer shows.
TEST_F(AssetsTest, EachCircleShowsTheDirectionsItsKindMoves) {
  // Each kind's moves, named on screen axes; the circle marks each with a pointer in a shaded notch.
  const std::map<std::string, std::set<std::string>> moves{
      {"1", {"E", "W"}},       {"2", {"NE", "NW", "SE", "SW"}}, {"3", {"N", "S"}},
      {"4", {"E", "SE", "S", "SW", "W", "NW", "N", "NE"}},
      {"5", {"NE", "SW"}},     {"6", {"NW", "SE"}},             {"7", {"NE", "NW", "SW"}},
      {"8", {"NW", "SE", "SW"}}, {"9", {"NE", "SE", "SW"}},     {"10", {"NE", "NW", "SE"}},
      {"11", {"E", "N", "S"}}, {"12", {"E", "W", "S"}},         {"13", {"W", "N", "S"}},
      {"14", {"E", "W", "N"}}};
  // Degrees run clockwise from east because y grows downwards: at 90 the sine is 1, which adds to
  // y and points south.
  const std::vector<std::pair<std::string, float>> directions{{"E", 0.f},   {"SE", 45.f}, {"S", 90.f},  {"SW", 135.f},
                                                              {"W", 180.f}, {"NW", 225.f}, {"N", 270.f}, {"NE", 315.f}};
  for (auto& [kind, expected] : moves) {
    Surface image(kBuild / ("assets/game/piece_" + kind + ".png"));
    ASSERT_NE(image.s, nullptr) << kind;
    // The ring's radius works out at about 46.2 pixels in a picture 128 wide, so the sample for E
    // falls on pixel (110, 62).
    const float cx = 64.f, cy = 62.5f, r = 128.f * 0.44f * 0.82f;
    auto sample = [&](float deg) {
      float a = deg * 3.14159265f / 180.f;
      return luminance(image.at(int(cx + r * std::cos(a)), int(cy + r * std::sin(a))));
    };
    std::set<std::string> shown;
    for (auto& [name, deg] : directions) {
      // The pointer stands out from the notch on either side of it; a plain edge is smooth.
      float contrast = std::fabs(sample(deg) - (sample(deg - 12.f) + sample(deg + 12.f)) / 2.f);
      // For example, 0.9 on the pointer with 0.4 on both sides gives 0.5 and counts; an even slope
      // of 0.3, 0.4, 0.5 gives 0 and does not.
      if (contrast > 0.2f) shown.insert(name);
    }
    EXPECT_EQ(shown, expected) << "piece_" << kind;
  }
}

TEST_F(AssetsTest, CircleColoursOfTheFourClassicKindsDiffer) {
  std::vector<SDL_Color> centres;
  for (const char* kind : {"1", "2", "3", "4"}) {
    Surface image(kBuild / (std::string("assets/game/piece_") + kind + ".png"));
    ASSERT_NE(image.s, nullptr);
    centres.push_back(image.at(64, 76));
    EXPECT_EQ(image.at(0, 0).a, 0) << "a circle's corners are transparent";
  }
  for (size_t i = 0; i < centres.size(); ++i)
    for (size_t j = i + 1; j < centres.size(); ++j) {
      // Sum of the channel differences, from 0 to 765. (200, 40, 40) against (40, 120, 200) gives
      // 160 + 80 + 160 = 400. The Uint8 channels widen to int before subtracting, so abs sees the
      // sign.
      int d = std::abs(centres[i].r - centres[j].r) + std::abs(centres[i].g - centres[j].g) + std::abs(centres[i].b - centres[j].b);
      EXPECT_GT(d, 150) << "kinds " << i + 1 << " and " << j + 1;
    }
}

// The dialogs' backdrop stands over bright menu doors and board texts: nothing may show through it.
TEST_F(AssetsTest, TheDialogBackdropIsOpaqueInsideItsRim) {
  Surface modal(kBuild / "assets/themes/material/game_modal.png");
  ASSERT_NE(modal.s, nullptr);
  const int w = modal.s->w, h = modal.s->h;
  // Fractions of the size, so the points move with the picture if it is resized: the centre, two
  // points towards opposite corners and two near the top and bottom edges. The first entry names
  // the pair type for the rest.
  for (auto [fx, fy] : {std::pair{0.5f, 0.5f}, {0.1f, 0.2f}, {0.9f, 0.8f}, {0.5f, 0.08f}, {0.5f, 0.92f}}) {
    const int x = int(fx * float(w)), y = int(fy * float(h));
    EXPECT_EQ(modal.at(x, y).a, 255) << x << "," << y;
  }
}

TEST_F(AssetsTest, EverySoundTheGameLoadsIsPcmWav) {
  // The game names ".mp3" files; their ".wav" siblings are what the build makes.
  const std::vector<std::string> sounds{
      "material/start-game", "game-over", "high-score", "material/drop-switch", "material/drop-switch-enable",
      "move-piece", "material/change-scene", "material/drawer-close", "low-time", "drop-beep", "bomb",
      "material/countdown-beep", "material/powerup-scissors", "material/powerup-fan", "material/powerup-speedup",
      "material/zyncap-earned", "material/triple-score", "play-loop", "lobby-loop"};
  // This list covers the sounds asked for by name; the loop after it checks the format of any .wav
  // in the manifest, named here or not.
  for (auto& name : sounds) EXPECT_TRUE(listed.count("assets/sounds/" + name + ".wav")) << name;

  for (auto& path : manifest) {
    if (!endsWith(path, ".wav")) continue;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // SDL allocates data here. The checks that follow are expectations, which do not return, so
    // SDL_FreeWAV below is reached even when they fail.
    ASSERT_NE(SDL_LoadWAV((kBuild / path).c_str(), &spec, &data, &bytes), nullptr) << path << ": " << SDL_GetError();
    EXPECT_EQ(spec.format, AUDIO_S16LSB) << path;
    EXPECT_EQ(spec.channels, 1) << path;
    EXPECT_EQ(spec.freq, 22050) << path;
    // Two bytes a sample, one channel: 44100 bytes at 22050 Hz last 1 second.
    const float seconds = float(bytes) / 2.f / float(spec.freq);
    // Loops are known by the file name's ending and must run 8 to 16 seconds; other sounds must
    // stay under 3.
    if (endsWith(path, "-loop.wav")) {
      EXPECT_GE(seconds, 8.f) << path;
      EXPECT_LE(seconds, 16.f) << path;
    } else {
      EXPECT_GT(seconds, 0.04f) << path;
      EXPECT_LT(seconds, 3.f) << path;
    }
    // Not silent, and never clipped.
    auto* samples = reinterpret_cast<const Sint16*>(data);
    int peak = 0;
    // Widening to int first lets abs turn -32768 into 32768. A sample at either end of the 16-bit
    // range then fails the limit below.
    for (Uint32 i = 0; i < bytes / 2; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    EXPECT_GT(peak, 8000) << path;
    EXPECT_LT(peak, 32767) << path;
    SDL_FreeWAV(data);
  }
}

TEST_F(AssetsTest, FontsOpen) {
  const eng::FontLibrary& ttf = eng::fontLibrary();
  ASSERT_TRUE(ttf.ok) << ttf.error;
  ASSERT_EQ(ttf.Init(), 0);
  for (const char* name : {"system.ttf", "system-bold.ttf", "Eraser-Regular.ttf", "NotoSans.ttf"}) {
    std::string path = std::string("assets/fonts/") + name;
    EXPECT_TRUE(listed.count(path)) << path;
    TTF_Font* font = ttf.OpenFont((kBuild / path).c_str(), 30);
    EXPECT_NE(font, nullptr) << path << ": " << SDL_GetError();
    if (font) ttf.CloseFont(font);
  }
  // Quit matches the Init above and comes after each opened font has been closed.
  ttf.Quit();
}

TEST_F(AssetsTest, EveryThemeKeyHasAPicture) {
  std::map<std::string, std::string> theme;
  for (auto& line : lines(kBuild / "assets/theme.txt")) {
    // A line is a key, a space and a path. It splits at the first space, so a path could hold
    // further ones; a key listed twice keeps its last path.
    auto space = line.find(' ');
    ASSERT_NE(space, std::string::npos) << line;
    theme[line.substr(0, space)] = line.substr(space + 1);
  }
  // Every key the screens read: those with places of their own ...
  const std::vector<std::string> keys{
      "game_modal", "help_switch", "help_background", "menu_button", "menu_button_over", "back_button",
      "back_button_over", "drop_button", "drop_button_over", "music_disabled_button", "music_disabled_button_over",
      "music_enabled_button", "music_enabled_button_over", "pause_button", "pause_button_over",
      "sound_disabled_button", "sound_disabled_button_over", "sound_enabled_button", "sound_enabled_button_over",
      // ... and those whose places are ours to choose.
      "back_small_button", "back_small_button_over", "down_button", "down_button_over", "drag_gesture", "fan_sheet",
      "fb_blank", "fb_login", "game_modal_no_border", "get_zyncaps_button", "get_zyncaps_button_over",
      "header_add_button", "header_add_button_over", "header_leaderboards_small", "header_leaderboards_small_over",
      "header_small_empty", "header_small_empty_over", "header_top_10", "header_top_10_over", "helper_pointer",
      "helper_pointer_border", "helper_switch", "helper_switch_over", "holepunch", "intro_drop_border",
      "intro_east_arrow", "intro_four_dots", "intro_ne_arrow", "intro_north_arrow", "intro_nw_arrow",
      "intro_se_arrow", "intro_south_arrow", "intro_sw_arrow", "intro_three_diag", "intro_two_dots",
      "intro_west_arrow", "large_find_button", "large_find_button_over", "med_widget_button",
      "med_widget_button_over", "menu_back_med_button", "menu_back_med_button_over", "menu_cancel_button",
      "menu_cancel_button_over", "menu_choose_profile_button", "menu_choose_profile_button_over",
      "menu_leaderboards_button", "menu_leaderboards_button_over", "menu_play_with_friends",
      "menu_play_with_friends_over", "menu_quickplay_button", "menu_quickplay_button_over",
      "menu_reward_store_button", "menu_reward_store_button_over", "mini_cancel", "mini_cancel_over",
      "mini_cancel_green", "mini_cancel_green_over", "mini_checked", "multi_bfive_button", "multi_bfive_button_over",
      "multi_bthree_button", "multi_bthree_button_over", "multi_buyin_button", "multi_buyin_button_over",
      "multi_dmatch_button", "multi_dmatch_button_over", "multi_widget_button", "multi_widget_button_over",
      "nav_menu_big_home", "nav_menu_big_home_over", "nav_menu_rewards", "nav_menu_settings",
      "nav_menu_settings_over", "nav_the_helper", "nav_the_helper_over", "next_button", "next_button_over",
      "perk_check", "perk_check_over", "zyncap", "prev_button", "prev_button_over", "promo_button",
      "promo_button_over", "replay_button", "replay_button_over", "reset_button", "reset_button_over",
      "reward_points", "roll_button", "roll_button_over", "rs_add_button", "rs_add_button_over",
      "rs_balance_selected", "rs_details_button", "rs_details_button_over", "rs_purchase_button",
      "rs_purchase_button_over", "rs_transaction_button", "rs_transaction_button_over", "scissors_east_sheet",
      "scissors_north_sheet", "scissors_south_sheet", "scissors_west_sheet", "slot_window", "solo_widget_button",
      "solo_widget_button_over", "speedup_sheet", "swap_target", "swap_target_highlight", "up_button",
      "up_button_over", "use_2xexp_small", "use_morph", "use_morph_small", "use_zyncaps_button",
      "use_zyncaps_button_over", "use_power_button", "use_power_button_over", "use_powerup_small", "use_powerups",
      "use_roll_button", "use_roll_button_over", "use_shuffle_button", "use_shuffle_button_over", "use_slots",
      "use_speed_button", "use_speed_button_over", "use_speedup", "use_speedup_small", "video_play_button"};
  // Guards the list itself against a key lost or added by accident; a deliberate change must
  // update this number.
  EXPECT_EQ(keys.size(), 151u);
  for (auto& key : keys) EXPECT_TRUE(theme.count(key)) << key;
  // The places that never moved.
  EXPECT_EQ(theme["help_switch"], "assets/themes/skyscrapers/help_switch.png");
  // theme[...] adds an empty path for a missing key. That fails here and again in the loop below,
  // since the manifest list holds no empty entry.
  EXPECT_EQ(theme["menu_button"], "assets/themes/material/menu_button.png");
  EXPECT_EQ(theme["pause_button_over"], "assets/pause_button_over.png");
  // The other way round: whatever the theme names must be a file in the manifest, even under a key
  // not listed above.
  for (auto& [key, path] : theme) EXPECT_TRUE(listed.count(path)) << key << " -> " << path;
}

TEST_F(AssetsTest, GeneratorDrawsTheSameFilesEveryRun) {
  const fs::path again = fs::temp_directory_path() / ("lintrel-assets-" + std::to_string(::getpid()));
  const std::string command = (kBuild / "tools/assetgen").string() + " " + again.string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (auto& path : manifest) {
    // substr(7) drops "assets/", as the generator writes straight into the folder it is given:
    // assets/fonts/system.ttf is compared with fonts/system.ttf there.
    std::ifstream a(kBuild / path, std::ios::binary), b(again / path.substr(7), std::ios::binary);
    std::string first((std::istreambuf_iterator<char>(a)), {}), second((std::istreambuf_iterator<char>(b)), {});
    // Compared inside EXPECT_TRUE so that a failure prints the path and not the bytes of both
    // files. A file absent from the second run reads as empty and so differs from one with
    // content.
    EXPECT_TRUE(first == second) << path;
  }
  fs::remove_all(again);
}

}  // namespace
