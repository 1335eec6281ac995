// What the house ad source's windows cost: showing one (the promoted game's document parsed, its pictures decoded,
// the first frame drawn) in milliseconds, and the frame time while a full-screen window animates over the menu
// against the same menu without it, as a ratio. Headless, 1920x1080, software renderer as in the screenshots.
//
//   CrossPromoBench [--shows N] [--frames N]
#include "appframe/config/AppConfig.h"
#include "appframe/config/provider/AppConfigProvider.h"
#include "engine/Engine.h"
#include "engine/backend/Presentation.h"
#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Picture.h"
#include "engine/scene/SceneLoader.h"
#include "monetization/crosspromo/CrossPromoAdsView.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using KestoSubmodules::KestoCommon::App::AppConfig;
constexpr const char* TEMPLATE = "scenes/crosspromo/CrossPromoAdsView.yaml";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Stage {
    engine::Engine engine;
    engine::Presentation presentation{engine, {true, 1920, 1080, false, {}}};
    KestoSubmodules::KestoCommon::App::Provider::AppConfigProvider config;
    CrossPromoAdsView* view = nullptr;

    explicit Stage(bool withView) {
        engine.LoadSceneNow("Menu");
        if (!withView) return;
        engine::SceneLoader::LoadFile(engine.GetWorld(), engine::Assets::Root(), TEMPLATE);
        view = engine.GetWorld().FindComponent<CrossPromoAdsView>(true);
        view->Construct(nullptr, &config);
        view->Init();
    }
    double Frame() {
        const auto t0 = Clock::now();
        engine.Frame(1.0 / 60);
        presentation.Render();
        return Ms(Clock::now() - t0);
    }
};

// Frame times of the menu, with an interstitial window animating over it or not, after a few warm-up frames.
std::vector<double> Frames(bool withWindow, int frames) {
    Stage s(withWindow);
    for (int i = 0; i < 10; ++i) s.Frame();
    // A window showing for the whole run: it is shown again whenever it would have ended its animations.
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        if (withWindow && i % 150 == 0) {
            if (auto* o = s.engine.GetWorld().FindByPath("CrossPromoAdsView/CrossPromoCanvas/Interstitial"); o && o->ActiveSelf())
                o->SetActive(false);
            s.view->ShowInterstitial([] {});
        }
        times.push_back(s.Frame());
    }
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    int shows = 20, frames = 600;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--shows")) shows = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[i + 1]);
    }
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetQuiet(true);

    // The parts of a first showing on their own.
    const engine::Resources resources(engine::Assets::Root());
    const std::string doc = *resources.LoadText("AppConfig/BackFill/com.hollowhouse.lighthouse");
    const auto splash = *resources.LoadBytes("AppConfig/BackFill/com.hollowhouse.lighthouse_Splash");
    std::vector<double> parse, decode, show, first;
    for (int i = 0; i < shows; ++i) {
        auto t0 = Clock::now();
        AppConfig c;
        AppConfig::TryRead(doc, c);
        parse.push_back(Ms(Clock::now() - t0));
        t0 = Clock::now();
        auto p = engine::Picture::Decode(splash, "bench");
        decode.push_back(Ms(Clock::now() - t0));
    }
    // A first showing from a cold window: preparation (documents, two or three pictures) and the first frame.
    for (int i = 0; i < shows; ++i) {
        Stage s(true);
        s.Frame();
        const auto t0 = Clock::now();
        s.view->ShowInterstitial([] {});
        const auto t1 = Clock::now();
        s.Frame();
        show.push_back(Ms(t1 - t0));
        first.push_back(Ms(Clock::now() - t0));
    }
    std::printf("promoted document parse   median %.3f ms\n", Median(parse));
    std::printf("splash decode (1024x500)  median %.3f ms\n", Median(decode));
    std::printf("window preparation        median %.3f ms (documents + splash + icon)\n", Median(show));
    std::printf("show to first frame drawn median %.3f ms\n", Median(first));

    // Interleaved, so that the machine's load falls on both sides alike.
    std::vector<double> without, with;
    for (int round = 0; round < 3; ++round) {
        auto a = Frames(false, frames / 3), b = Frames(true, frames / 3);
        without.insert(without.end(), a.begin(), a.end());
        with.insert(with.end(), b.begin(), b.end());
    }
    const double m0 = Median(without), m1 = Median(with);
    std::printf("menu frame without window median %.3f ms, longest %.3f ms\n", m0,
                *std::max_element(without.begin(), without.end()));
    std::printf("menu frame with window    median %.3f ms, longest %.3f ms\n", m1,
                *std::max_element(with.begin(), with.end()));
    std::printf("frame cost ratio (with / without) %.2f\n", m0 > 0 ? m1 / m0 : 0);
    return 0;
}
