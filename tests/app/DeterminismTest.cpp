// The same script and seed give the same run: the walkthrough's store digest repeats across processes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Plays the walkthrough twice, each time in a new process on an emptied folder, and compares the
// last "store digest:" line that each run wrote to standard output.
std::string RunAndCollectDigest(const std::filesystem::path& data) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::string cmd = "cd '" + data.string() + "' && '" + HH_PROGRAM + "' --headless --data-dir '" + data.string() +
                            "' --script '" + HH_TEST_DIR + "/scenarios/walkthrough.hhs' 2>/dev/null";
    // The pointer calls pclose only when it is not null, so a failed popen skips the loop and
    // yields an empty digest.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string digest;
    std::array<char, 512> line{};
    while (pipe && fgets(line.data(), line.size(), pipe.get()))
        if (std::string(line.data()).rfind("store digest:", 0) == 0) digest = line.data();
    return digest;
}

TEST(Determinism, TheWalkthroughGivesTheSameStoreInEveryRun) {
    const auto base = std::filesystem::temp_directory_path() / ("hh-determinism-" + std::to_string(::getpid()));
    const std::string first = RunAndCollectDigest(base / "a");
    const std::string second = RunAndCollectDigest(base / "b");
    // Two runs that both printed nothing would compare equal, so the first digest must be known to
    // exist before the comparison means anything.
    ASSERT_FALSE(first.empty()) << "the walkthrough printed no digest";
    EXPECT_EQ(first, second);
    std::filesystem::remove_all(base);
}

}  // namespace
