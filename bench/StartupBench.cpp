// Whole-process headless start-up to the first frame: runs the program with --frames 1 repeatedly.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "hollowhouse-startup-bench";
    std::filesystem::create_directories(dir);
    const std::string cmd = std::string(HH_PROGRAM) + " --headless --frames 1 --data-dir " + dir.string() +
                            " > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
