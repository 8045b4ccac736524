#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class App;

// Plays a script of player actions against an App on the frame clock, as fast as the machine
// allows. One command a line:
//   wait MS | tap X Y | tap-text TEXT | drag X1 Y1 X2 Y2 [MS] | key back | shot NAME | dump NAME
//   expect-scene KEY | expect-text TEXT | # comment
// and, for play against another device, two that step the game at the wall clock's pace:
//   wait-real MS | wait-for TEXT SECONDS
// Coordinates are content units. Shots and dumps land in the output folder.
class Driver {
 public:
  // The bounds of a script's numbers: coordinates (content units) and times (a wait, a drag).
  static constexpr double kMaxCoordinate = 100000;
  static constexpr std::int64_t kMaxWaitMs = 3600 * 1000;
  static constexpr double kMaxWaitForSeconds = 3600;

  Driver(App& app, std::string outDir);

  // Returns 0 when every line ran and every expectation held; otherwise prints why and returns 1.
  int runScript(const std::string& path);
  int runStream(std::istream& in, const std::string& name = "script");
  // Runs one command; false with error() set when it failed.
  bool run(const std::string& line);
  const std::string& error() const { return error_; }

  void wait(std::int64_t ms);
  // Steps the game at real pace (one frame per 1/30 s of wall time) for that long.
  void waitReal(std::int64_t ms);
  // Steps at real pace until the text shows, for at most that much wall time; false when it did not.
  bool waitFor(const std::string& text, double seconds);
  void tap(float x, float y);
  bool tapText(const std::string& text);
  void drag(float x1, float y1, float x2, float y2, std::int64_t ms = 200);
  void keyBack();
  bool shot(const std::string& name);
  nlohmann::json dumpJson();
  bool dump(const std::string& name);
  bool hasText(const std::string& text);

 private:
  // Steps at real pace until done() holds or the wall time runs out (or a stop is asked); true when
  // done() held.
  bool stepRealTime(std::int64_t ms, const std::function<bool()>& done);

  App& app_;
  std::string outDir_;
  std::string error_;
};

}  // namespace eng
