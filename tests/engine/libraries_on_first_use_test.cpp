// The libraries the engine opens itself the first time it needs them (libcurl, SDL_image, SDL_ttf,
// SDL_mixer): each opens here under the name the engine asks for, with every function it calls; and
// where they are broken the engine runs on: requests fail as network errors, pictures read as
// missing, texts draw nothing and the game runs silent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "engine/audio/audio.hpp"
#include "engine/audio/mixer_library.hpp"
#include "engine/core/app.hpp"
#include "engine/core/log.hpp"
#include "engine/display/display.hpp"
#include "engine/display/font_library.hpp"
#include "engine/display/picture_library.hpp"
#include "engine/display/renderer.hpp"
#include "engine/display/stage.hpp"
#include "engine/net/curl_library.hpp"
#include "engine/net/http.hpp"
#include "engine/net/url.hpp"
#include "engine/services/services.hpp"
#include "engine/system/shared_library.hpp"
#include "net_loopback.hpp"
#include "support/run_program.hpp"
#include "support/test_app.hpp"

namespace {

constexpr const char* kBrokenRun = "LINTREL_BROKEN_LIBRARIES";

TEST(LibrariesOnFirstUse, EachOpensHereWithEveryFunctionTheEngineCalls) {
  EXPECT_TRUE(eng::curlLibrary().ok) << eng::curlLibrary().error;
  EXPECT_TRUE(eng::fontLibrary().ok) << eng::fontLibrary().error;
  EXPECT_TRUE(eng::pictureLibrary().ok) << eng::pictureLibrary().error;
  EXPECT_TRUE(eng::mixerLibrary().ok) << eng::mixerLibrary().error;
}

TEST(LibrariesOnFirstUse, AMissingLibraryOrFunctionIsAnErrorThatNamesIt) {
  int (*put)(const char*) = nullptr;
  eng::SharedLibrary missing("libno-such-library.so.7");
  EXPECT_FALSE(missing.bind(put, "puts"));
  EXPECT_EQ(put, nullptr);
  EXPECT_NE(missing.error().find("libno-such-library.so.7"), std::string::npos) << missing.error();

  eng::SharedLibrary c("libc.so.6");
  EXPECT_TRUE(c.bind(put, "puts"));
  EXPECT_NE(put, nullptr);
  EXPECT_EQ(c.error(), "");
  EXPECT_FALSE(c.bind(put, "no_such_function"));
  EXPECT_EQ(put, nullptr);
  EXPECT_NE(c.error().find("no_such_function"), std::string::npos) << c.error();
}

// Only in the process the next test starts, whose library path finds stand-ins without a function
// under the four libraries' names first: a plain run does not have this test at all.
class BrokenLibrariesRun : public ::testing::Test {
  void TestBody() override;
};

[[maybe_unused]] const bool kBrokenRunRegistered =
    std::getenv(kBrokenRun) != nullptr &&
    (::testing::RegisterTest("LibrariesOnFirstUse", "BrokenOnesFailRequestsDrawNothingAndPlaySilence", nullptr,
                             nullptr, __FILE__, __LINE__, []() -> ::testing::Test* { return new BrokenLibrariesRun; }),
     true);

void BrokenLibrariesRun::TestBody() {
  EXPECT_FALSE(eng::curlLibrary().ok);
  EXPECT_FALSE(eng::fontLibrary().ok);
  EXPECT_FALSE(eng::pictureLibrary().ok);
  EXPECT_FALSE(eng::mixerLibrary().ok);

  testing_support::TempDir dir;
  eng::App app{testing_support::testConfig(dir, eng::BackendKind::Headless)};
  ASSERT_NE(app.renderer(), nullptr);
  EXPECT_TRUE(app.audio().silent());
  EXPECT_TRUE(app.log().contains("SDL_mixer could not be opened"));
  EXPECT_EQ(app.audio().play(app.audio().loadSound("assets/sounds/bomb.wav")), 1)
      << "played silently, as without a device";

  std::optional<eng::HttpResponse> got;
  app.services().http().get("http://127.0.0.1:9/news", [&](const eng::HttpResponse& r) { got = r; });
  ASSERT_TRUE(nettest::stepUntil(app, [&] { return got.has_value(); }));
  EXPECT_EQ(got->error, eng::HttpError::Network);
  EXPECT_NE(got->message.find("libcurl could not be opened"), std::string::npos) << got->message;
  EXPECT_FALSE(eng::isHttpUrl("https://example.com/"));

  auto& d = app.display();
  d.newImageRect(&app.stage().scenes(), "assets/game/piece_1.png", 128, 128)->setPosition(400, 640);
  eng::TextOptions text;
  text.text = "MMMM", text.x = 400, text.y = 300, text.fontSize = 60;
  d.newText(&app.stage().scenes(), text);
  app.step();
  EXPECT_TRUE(app.draw());
  EXPECT_TRUE(app.log().contains("fonts unavailable")) << "said once, in the log";
  EXPECT_EQ(eng::loadPicture(app.assetPath("assets/game/piece_1.png")), nullptr);
  EXPECT_FALSE(app.renderer()->savePng(dir.file("shot.png")));
}

TEST(LibrariesOnFirstUse, TheEngineRunsOnWhereTheyAreBroken) {
  std::ostringstream command;
  command << kBrokenRun << "=1 LD_LIBRARY_PATH=" << LINTREL_BROKEN_LIBRARIES_DIR
          << "${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH} "
          << std::filesystem::read_symlink("/proc/self/exe").string()
          << " --gtest_filter=LibrariesOnFirstUse.BrokenOnesFailRequestsDrawNothingAndPlaySilence";
  auto r = testing_support::runProgram(command.str());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("[  PASSED  ] 1 test."), std::string::npos) << r.output;
}

}  // namespace
