// Speed of reading the link the app was opened by: a link at the length limit made of list appends
// ("a[]=1&a[]=2&..."), which a count of the list per append would make quadratic, and a long login
// answer.
#include <benchmark/benchmark.h>

#include <string>

#include "game/libraries/virariviui/text_helpers.hpp"

namespace {

std::string appendsToTheLimit() {
  std::string link = "qdw2://invite=AB12CD";
  while (link.size() + 9 <= lintrel::kMaxQueryBytes) link += "&list[]=1";
  return link;
}

void BM_ParseLinkOfAppendsAtTheLimit(benchmark::State& state) {
  const std::string link = appendsToTheLimit();
  for (auto _ : state) benchmark::DoNotOptimize(lintrel::parseQuery(link));
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(link.size()));
}
BENCHMARK(BM_ParseLinkOfAppendsAtTheLimit)->Unit(benchmark::kMillisecond);

void BM_ParseLongLoginAnswer(benchmark::State& state) {
  const std::string link = "x123://authorize#access_token=" + std::string(120 * 1024, 'T') + "&expires_in=3600&state=9f8e7d6c";
  for (auto _ : state) benchmark::DoNotOptimize(lintrel::parseQuery(link));
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(link.size()));
}
BENCHMARK(BM_ParseLongLoginAnswer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
