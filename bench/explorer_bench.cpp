// The design explorer's answers: reading a request and answering /api/design.
#include <benchmark/benchmark.h>

#include "web/explorer/design_answer.h"
#include "web/explorer/explorer_inputs.h"

namespace {

using vortanex::web::Parameters;

// Five values in each of the five lists make 5^5 = 3,125 cases, the largest job these benchmarks
// ask for; "case" picks one of them by its number.
Parameters largestJob() {
  return {{"wheel", "12 14 16 18 20"},
          {"cover", "2 2.25 2.5 2.75 3"},
          {"paving", "0 .01 .02 .03 .04"},
          {"fs", "20 22 24 26 28"},
          {"fc", "1 1.2 1.4 1.6 1.8"},
          {"continuity", "y"},
          {"case", "1563"}};
}

void readLargestJobsInputs(benchmark::State& state) {
  // The parameters are built once, outside the loop, so only readExplorerInputs is timed.
  const Parameters parameters = largestJob();
  for (auto _ : state) {
    benchmark::DoNotOptimize(vortanex::web::readExplorerInputs(parameters));
  }
}
BENCHMARK(readLargestJobsInputs);

void answerCaseA(benchmark::State& state) {
  const vortanex::web::ExplorerInputs inputs =
      vortanex::web::readExplorerInputs({{"wheel", "16"},
                                         {"cover", "2"},
                                         {"paving", "0.03"},
                                         {"fs", "24"},
                                         {"fc", "1.4"},
                                         {"continuity", "y"}});
  // The inputs are read once, before the loop, so only designAnswer is timed; DoNotOptimize keeps
  // each answer from being discarded.
  for (auto _ : state) benchmark::DoNotOptimize(vortanex::web::designAnswer(inputs, nullptr));
}
BENCHMARK(answerCaseA)->Unit(benchmark::kMicrosecond);

// 3,125 cases designed and listed, one of them with its rows.
void answerLargestJob(benchmark::State& state) {
  const vortanex::web::ExplorerInputs inputs = vortanex::web::readExplorerInputs(largestJob());
  // Each iteration overwrites this, so the bodyBytes counter shows the size of the last answer's
  // body, which is the same in every iteration.
  std::size_t bytes = 0;
  for (auto _ : state) {
    const vortanex::web::WebResponse answer = vortanex::web::designAnswer(inputs, nullptr);
    bytes = answer.body.size();
    benchmark::DoNotOptimize(answer);
  }
  state.counters["bodyBytes"] = static_cast<double>(bytes);
}
BENCHMARK(answerLargestJob)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
