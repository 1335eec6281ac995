// A network's answers to the readiness queries from its per-format scripts.
#include "monetization/ads/AdScriptSelection.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations {
namespace {

using AdsType = BaseAdScript::AdsType;

// A script with fixed answers. The two flags are independent, so a query that reads the wrong one
// gives a wrong result in the test, and the empty Init lets a script answer without an engine or a
// configuration.
struct Script : BaseAdScript {
    Script(AdsType type, bool ready, bool executing) : BaseAdScript(type), ready(ready), executing(executing) {}
    void Init(engine::Component*, IMainThreadExecutor*, const AppConfig&) override {}
    bool IsReadyToShow() override { return ready; }
    bool IsExecutingNow() override { return executing; }
    bool ready, executing;
};

// The selection code puts the format's name in place of {0}: for AdsType::Reward the logged line
// holds "two scripts serve Reward", which the count below looks for.
constexpr const char* ERROR = "two scripts serve {0}";

TEST(AdScriptSelection, TheFormatsScriptsAnswerAndASecondOneIsASetUpError) {
    Script interstitial(AdsType::Interstitial, true, false), reward(AdsType::Reward, false, true);
    const BaseAdScriptList one = {&interstitial, &reward};
    struct Case {
        AdsType type;
        bool ready, executing;
    };
    // Interstitial and Reward have opposite flags, so swapped queries would fail; Banner has no
    // script in the list, and both answers are then false.
    for (const Case& c : {Case{AdsType::Interstitial, true, false}, Case{AdsType::Reward, false, true},
                          Case{AdsType::Banner, false, false}}) {
        engine::LogCapture log;
        EXPECT_EQ(FirstIsReadyToShow(one, c.type, ERROR), c.ready) << AdsTypeName(c.type);
        EXPECT_EQ(AnyIsExecutingNow(one, c.type, ERROR), c.executing) << AdsTypeName(c.type);
        EXPECT_FALSE(log.Contains("two scripts serve")) << "one script a format is no error";
    }

    // Two rewarded scripts: the first answers readiness, either one makes the format run, and each query writes the
    // error to the editor-only log.
    Script second(AdsType::Reward, true, false);
    const BaseAdScriptList two = {&interstitial, &reward, &second};
    engine::LogCapture log;
    // The first rewarded script is not ready and the second is, so an "any" rule would answer true
    // here.
    EXPECT_FALSE(FirstIsReadyToShow(two, AdsType::Reward, ERROR)) << "the first script answers, not any";
    EXPECT_TRUE(AnyIsExecutingNow(two, AdsType::Reward, ERROR));
    // The result holds the matching scripts themselves, compared by pointer, in the order of the
    // list.
    EXPECT_EQ(ScriptsOf(two, AdsType::Reward, ERROR), (BaseAdScriptList{&reward, &second}));
    int lines = 0;
    // Each matching line adds 1. The capture was opened after the list was built and saw three
    // queries: readiness, execution and ScriptsOf.
    for (const auto& line : log.Lines()) lines += line.find("two scripts serve Reward") != std::string::npos;
#ifndef NDEBUG
    EXPECT_EQ(lines, 3) << "each query writes the network's error line";
#else
    EXPECT_EQ(lines, 0) << "editor-only lines stay out of optimised builds";
#endif
}

}  // namespace
}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations
