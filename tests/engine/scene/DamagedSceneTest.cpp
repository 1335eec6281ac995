// Damaged scene files fail at load with a message; none crashes the loader or leaves objects behind.
#include "engine/Engine.h"
#include "engine/core/Assets.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty list, not an error; the test's ASSERT on the result
// catches a wrong path.
std::vector<std::string> Lines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// One to four edits: a line dropped, a character replaced by YAML punctuation, a line repeated elsewhere.
std::string Damage(std::vector<std::string> lines, std::mt19937& rng) {
    static const std::string punctuation = "[]{}:-\"'#&*!|>x0 ";
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !lines.empty(); ++e) {
        const size_t k = rng() % lines.size();
        switch (rng() % 3) {
            case 0: lines.erase(lines.begin() + static_cast<long>(k)); break;
            case 1:
                // Since C++17 the right side of an assignment is evaluated first, so the
                // punctuation is drawn before the position. An empty line, or drawing the
                // character already there, makes this edit a no-op.
                if (!lines[k].empty()) lines[k][rng() % lines[k].size()] = punctuation[rng() % punctuation.size()];
                break;
            default: lines.insert(lines.begin() + static_cast<long>(k), lines[rng() % lines.size()]); break;
        }
    }
    std::ostringstream out;
    for (const auto& l : lines) out << l << '\n';
    return out.str();
}

TEST(DamagedScenes, FailAtLoadWithAMessageAndLeaveNothingBehind) {
    const auto original = Lines(engine::Assets::PathOf("scenes/Level1.yaml"));
    ASSERT_FALSE(original.empty());
    // The fixed seed repeats the same damage on each run, as long as the scene file and the order
    // of the draws stay unchanged.
    std::mt19937 rng(7);
    int failed = 0;
    for (int i = 0; i < 60; ++i) {
        // A fresh engine per round means the root count checked after a failure comes from this
        // load alone.
        engine::Engine engine;
        const std::string text = Damage(original, rng);
        try {
            engine::SceneLoader::LoadText(engine.GetWorld(), text, "scenes/Level1.yaml", engine::Assets::Root());
            // Damage can leave a loadable scene; such a scene must also survive three frames.
            // Anything thrown other than SceneError escapes the catch and fails the test.
            for (int f = 0; f < 3; ++f) engine.Frame(1.0 / 60);
        } catch (const engine::SceneError& e) {
            ++failed;
            // With a start position of 0, rfind can match only at the very beginning, so this is a
            // prefix test.
            EXPECT_EQ(std::string(e.what()).rfind("scenes/", 0), 0u) << "the message names the file: " << e.what();
            EXPECT_EQ(engine.GetWorld().RootCount(), 0u) << e.what();
        }
    }
    EXPECT_GT(failed, 0) << "the damage never broke the file, so the test proved nothing";
}

}  // namespace
