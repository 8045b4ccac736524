// Preloaded into a game executable by startup_bench: reports, on the pipe named by
// LINTREL_PROBE_FD, when the first frame was presented (nanoseconds after LINTREL_PROBE_T0, a
// CLOCK_MONOTONIC reading taken just before the program was started) and the peak resident memory
// then and at exit. With LINTREL_PROBE_EXIT=first the program stops right after its first frame.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
long peakKb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
  std::fclose(f);
  return kb;
}

void say(const char* what) {
  const char* fd = std::getenv("LINTREL_PROBE_FD");
  const char* t0 = std::getenv("LINTREL_PROBE_T0");
  if (!fd || !t0) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec - std::atoll(t0);
  char line[128];
  int n = std::snprintf(line, sizeof line, "%s %lld %ld\n", what, ns, peakKb());
  if (write(std::atoi(fd), line, static_cast<std::size_t>(n)) < 0) return;
}

bool presented = false;

void firstFramePresented() {
  if (presented) return;
  presented = true;
  say("first_frame");
  const char* exitAfter = std::getenv("LINTREL_PROBE_EXIT");
  if (exitAfter && std::strcmp(exitAfter, "first") == 0) _exit(0);
}
}  // namespace

// A frame reaches the screen through the renderer's present or, with the software renderer, by
// sending the window surface's changed rectangles.
extern "C" void SDL_RenderPresent(void* renderer) {
  using Present = void (*)(void*);
  static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  if (real) real(renderer);
  firstFramePresented();
}

extern "C" int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
  using Update = int (*)(void*, const void*, int);
  static Update real = reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
  int result = real ? real(window, rects, count) : -1;
  firstFramePresented();
  return result;
}

__attribute__((destructor)) static void atExit() { say("exit"); }
