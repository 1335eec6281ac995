// Ads chaos soak: the real program's start-up (the start scene installs the module and starts the ads service with
// the stand-in networks), then a seeded player who asks for ads of every format, headless, while the sandbox mixes
// in every fault it has: lost closes, late rewards, no fill, failed shows, latency spikes; the player closes ads
// early or late, the app loses and regains focus mid-ad, and scenes change mid-ad. At the end it prints:
//   rewards granted without a watched ad   a reward callback with true for a request whose ad was not watched
//   double rewards / double callbacks      a request's callback called twice (with true twice)
//   stuck moments                          the game muted, or the full-screen formats held, with no ad on screen,
//                                          after the emergency release was due (10 s from the ad's start, then the
//                                          player's next touch)
//   crashes                                the soak's run ended by a signal or an error report
//   requests and served per format, and per source
// Usage: AdsChaosSoak [--requests N (10000)] [--seed S (1)] [--sandbox FILE (assets/sandbox/chaos.yaml)]
// Exit status 0 when every figure is 0.
#include "appframe/config/provider/AppConfigProvider.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferencesService.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WebService.h"
#include "engine/ui/Button.h"
#include "monetization/ads/AdsService.h"
#include "monetization/crosspromo/CrossPromoAdsWindowFullScreen.h"
#include "sdk/SdkSuite.h"
#include "sdk/overlay/FullScreenAdOverlay.h"
#include "sdk/sandbox/SandboxConfig.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using KestoSubmodules::KestoCommon::AdsService::AdsService;
using Kesto_common::AdsService::AdsType;

constexpr double FRAME = 1.0 / 60;
constexpr double EMERGENCY_SECONDS = 10;   // the service's emergency release waits this long before a touch counts
constexpr double FRAME_SLACK = 2 * FRAME;  // the release acts in the frame after the touch
constexpr int EXIT_FIGURES_BAD = 3;

struct Options {
    long requests = 10000;
    unsigned seed = 1;
    std::string sandbox;
    bool log = false;  // --log: the engine log on standard error
};

const char* FormatName(AdsType t) {
    switch (t) {
        case AdsType::Banner: return "Banner";
        case AdsType::Interstitial: return "Interstitial";
        case AdsType::Reward: return "Reward";
        case AdsType::RewardedInterstitial: return "RewardedInterstitial";
        case AdsType::AppOpen: return "AppOpen";
        default: return "Unknown";
    }
}

// One full-screen request of the player and what became of it.
struct Request {
    AdsType format = AdsType::Unknown;
    bool rewarded = false;    // a rewarded format: its callback carries a result
    int callbacks = 0;
    int trueCallbacks = 0;
    bool shown = false;       // an ad went on screen for it
    std::string by;           // the source that showed it
    bool watched = false;     // that ad was watched to its end (a network's countdown, a house window's bar)
    std::shared_ptr<sdk::overlay::FullScreenAdOverlay*> overlay;  // a network's ad, while on screen
    CrossPromoAdsWindowFullScreen* window = nullptr;                // a house window, while on screen
};

class Soak {
public:
    Soak(engine::Engine& e, sdk::SdkSuite& s, const Options& o) : engine(e), sdks(s), options(o), random(o.seed) {}

    int Run() {
        if (!engine.LoadSceneNow("Start")) return Fail("the start scene does not load");
        for (int i = 0; i < 600 && engine.SceneName() != "Menu"; ++i) Step();
        service = engine.GetWorld().FindComponent<AdsService>(true);
        if (!service || engine.SceneName() != "Menu") return Fail("the start scene did not reach the menu");
        // The networks start once the priority document has been processed; give them a few seconds.
        Seconds(5);
        while (made < options.requests) {
            Act();
            Seconds(Uniform(0.05, 1.5));
        }
        // Let what is on screen finish, and every late event arrive.
        for (int i = 0; i < 60 * 60 && (OnScreen() || Stuck()); ++i) Step();
        Seconds(2);
        return Report();
    }

private:
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    double Now() const { return engine.GetClock().realtime; }

    int Fail(const char* why) {
        std::fprintf(stderr, "ads chaos soak: %s\n", why);
        return 2;
    }

    // The player's next move.
    void Act() {
        if (OnScreen()) {
            // A full-screen ad covers the game: meanwhile the app may lose focus or change scenes, nothing else.
            const double roll = Uniform(0, 1);
            if (roll < 0.15) FocusLostAndRegained();
            else if (roll < 0.3) ChangeScene();
            return;
        }
        const double roll = Uniform(0, 1);
        if (roll < 0.30) Ask(AdsType::Interstitial);
        else if (roll < 0.60) Ask(AdsType::Reward);
        else if (roll < 0.70) Ask(AdsType::RewardedInterstitial);
        else if (roll < 0.82) {
            // Banners: the game's own permission goes back and forth.
            ++asked[AdsType::Banner];
            ++made;
            const bool before = service->IsBannerShowed();
            if (Chance(0.6)) service->ShowBanners();
            else service->HideBanners();
            if (!before && service->IsBannerShowed()) ++served[AdsType::Banner];
        } else if (roll < 0.94) {
            FocusLostAndRegained();
        } else {
            ChangeScene();
        }
    }

    // The app goes to the background and comes back: Admob answers the return with an app-open ad.
    void FocusLostAndRegained() {
        ++asked[AdsType::AppOpen];
        ++made;
        engine.NotifyFocusLost();
        Seconds(Uniform(0.05, 2));
        const size_t overlaysBefore = CountOverlays();
        engine.NotifyFocusGained();
        Step();
        if (CountOverlays() > overlaysBefore) ++served[AdsType::AppOpen];
    }

    // Another scene, whatever is on screen.
    void ChangeScene() {
        ++sceneChanges;
        engine.LoadScene(Chance(0.7) ? "Menu" : "Level0");
    }

    void Ask(AdsType format) {
        ++asked[format];
        ++made;
        const int id = static_cast<int>(requests.size());
        requests.emplace_back();
        Request& r = requests.back();
        r.format = format;
        r.rewarded = format != AdsType::Interstitial;
        const size_t overlaysBefore = CountOverlays();
        const auto result = [this, id](bool earned) {
            Request& q = requests[static_cast<size_t>(id)];
            ++q.callbacks;
            if (earned) ++q.trueCallbacks;
        };
        if (format == AdsType::Interstitial) service->ShowInterstitial([result] { result(false); });
        else if (format == AdsType::Reward) service->ShowReward(result);
        else service->ShowRewardedInterstitial(result);
        const auto& records = service->Waterfall().Records();
        const std::string by = records.empty() ? std::string() : records.back().shownBy;
        Request& q = requests.back();
        if (by.empty()) {
            ++refused[std::string(FormatName(format)) + ": " + (records.empty() ? "-" : records.back().outcome)];
            return;
        }
        q.shown = true;
        q.by = by;
        ++served[format];
        ++servedBy[std::string(FormatName(format)) + " by " + by];
        if (CountOverlays() > overlaysBefore) q.overlay = NewestOverlay();
        else q.window = OpenWindow();
        onScreen.push_back(id);
    }

    static engine::SceneObject* FindBelow(engine::SceneObject& o, const std::string& name) {
        if (o.name == name) return &o;
        for (size_t i = 0; i < o.ChildCount(); ++i)
            if (auto* f = FindBelow(*o.Child(i), name)) return f;
        return nullptr;
    }

    // A house window's close button grows out of nothing only once its bar has filled.
    static bool CloseShown(CrossPromoAdsWindowFullScreen& w) {
        return w._closeButton && w._closeButton->Object().ActiveInHierarchy() &&
               w._closeButton->GetTransform().localScale.x > 0;
    }

    size_t CountOverlays() {
        size_t n = 0;
        for (size_t i = 0; i < engine.GetWorld().RootCount(); ++i)
            n += engine.GetWorld().Root(i)->GetComponentsInChildren<sdk::overlay::FullScreenAdOverlay>(true).size();
        return n;
    }
    std::shared_ptr<sdk::overlay::FullScreenAdOverlay*> NewestOverlay() {
        sdk::overlay::FullScreenAdOverlay* last = nullptr;
        for (size_t i = 0; i < engine.GetWorld().RootCount(); ++i)
            for (auto* o : engine.GetWorld().Root(i)->GetComponentsInChildren<sdk::overlay::FullScreenAdOverlay>(true))
                last = o;
        return last ? last->Link() : nullptr;
    }
    CrossPromoAdsWindowFullScreen* OpenWindow() {
        for (size_t i = 0; i < engine.GetWorld().RootCount(); ++i)
            for (auto* w : engine.GetWorld().Root(i)->GetComponentsInChildren<CrossPromoAdsWindowFullScreen>(false))
                return w;
        return nullptr;
    }
    // Any full-screen ad the player sees: a network's overlay (app-open ones too) or a house window.
    bool OnScreen() { return CountOverlays() > 0 || OpenWindow() != nullptr; }
    // The game muted, or the full-screen formats held by the service's own suspender (nothing else holds Reward).
    bool Stuck() { return engine::Audio::Paused() || (service && service->IsPaused(AdsType::Reward)); }

    void Seconds(double s) {
        for (int n = static_cast<int>(s / FRAME); n > 0; --n) Step();
    }

    // One frame, with the player's hands: closing ads, agreeing to the consent form, touching a frozen game.
    void Step() {
        if (auto* agree = engine.GetWorld().Find("ConsentAgree"))
            if (auto* button = agree->GetComponent<engine::Button>()) button->Click();
        // What the player's own requests showed: whether each was watched, up to the moment it went.
        for (size_t k = 0; k < onScreen.size();) {
            Request& q = requests[static_cast<size_t>(onScreen[k])];
            bool gone = true;
            if (q.overlay && *q.overlay) {
                gone = false;
                q.watched = (*q.overlay)->Watched();
            } else if (q.window && OpenWindow() == q.window) {
                gone = false;
                q.watched = q.watched || CloseShown(*q.window);
            }
            if (gone) onScreen.erase(onScreen.begin() + static_cast<long>(k));
            else ++k;
        }
        // Every ad on screen (app-open ones too) is closed at a moment of the player's choosing: a network's
        // anywhere from at once to well after its countdown, a house window once its close button shows.
        const double now0 = Now();
        for (size_t i = 0; i < engine.GetWorld().RootCount(); ++i)
            for (auto* o : engine.GetWorld().Root(i)->GetComponentsInChildren<sdk::overlay::FullScreenAdOverlay>(true)) {
                auto [at, fresh] = closeAt.try_emplace(o, now0 + Uniform(0.0, 3.0));
                if (now0 >= at->second)
                    if (auto* close = FindBelow(o->Object(), "AdClose"))
                        if (auto* button = close->GetComponent<engine::Button>()) button->Click();
            }
        if (auto* w = OpenWindow()) {
            auto [at, fresh] = closeAt.try_emplace(w, now0 + Uniform(0.0, 3.0));
            if (now0 >= at->second && CloseShown(*w)) w->_closeButton->Click();
        }
        // The emergency rule: muted with nothing on screen is allowed until the first touch 10 s (game time)
        // after the latest full-screen start; the player touches the frozen game every half second or so.
        const double now = engine.GetClock().time;
        if (Stuck() && !OnScreen()) {
            if (touchAfterDue >= 0 && now > touchAfterDue + FRAME_SLACK && !counted) {
                ++stuckMoments;
                counted = true;
                std::fprintf(stderr, "stuck %.2f s after a full-screen start, nothing on screen, touched at %.2f s "
                             "(muted %d, formats held %d)\n", now - preparedAt, touchAfterDue - preparedAt,
                             engine::Audio::Paused(), service->IsPaused(AdsType::Reward));
            }
            if (now >= nextTouch) {
                engine.GetInput().Tap({2, 2});
                if (touchAfterDue < 0 && now >= preparedAt + EMERGENCY_SECONDS) touchAfterDue = now;
                nextTouch = now + Uniform(0.2, 0.8);
            }
        }
        engine.Frame(FRAME);
        engine.GetInput().ClearFrameEdges();
    }

    int Report() {
        long noWatch = 0, doubles = 0, doubleRewards = 0, unanswered = 0;
        for (const Request& r : requests) {
            if (r.trueCallbacks > 0 && !(r.shown && r.watched)) {
                ++noWatch;
                std::fprintf(stderr, "reward without a watched ad: %s shown %d by %s\n", FormatName(r.format),
                             r.shown, r.by.c_str());
            }
            if (r.callbacks > 1) ++doubles;
            if (r.trueCallbacks > 1) ++doubleRewards;
            if (r.callbacks == 0) ++unanswered;
        }
        std::printf("ads chaos soak: %ld requests (seed %u), %ld scene changes mid-run, %.0f s of game time\n", made,
                    options.seed, sceneChanges, Now());
        std::printf("rewards granted without a watched ad: %ld\n", noWatch);
        std::printf("double rewards: %ld\n", doubleRewards);
        std::printf("double callbacks: %ld\n", doubles);
        std::printf("moments paused or muted past the emergency rule: %ld\n", stuckMoments);
        for (AdsType t : {AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial, AdsType::AppOpen,
                          AdsType::Banner})
            std::printf("requests served, %s: %ld of %ld\n", FormatName(t), served[t], asked[t]);
        for (const auto& [what, n] : servedBy) std::printf("  %s: %ld\n", what.c_str(), n);
        for (const auto& [what, n] : refused) std::printf("  not served, %s: %ld\n", what.c_str(), n);
        std::printf("(full-screen requests left without a callback by a lost close: %ld)\n", unanswered);
        std::fflush(stdout);
        return noWatch == 0 && doubles == 0 && doubleRewards == 0 && stuckMoments == 0 ? 0 : EXIT_FIGURES_BAD;
    }

    engine::Engine& engine;
    sdk::SdkSuite& sdks;
    const Options options;
    std::mt19937 random;
    AdsService* service = nullptr;
    std::vector<Request> requests;
    std::vector<int> onScreen;
    std::map<const void*, double> closeAt;  // when the player closes each ad seen on screen (seconds since start)
    std::map<AdsType, long> asked, served;
    std::map<std::string, long> servedBy, refused;
    long made = 0, sceneChanges = 0, stuckMoments = 0;
    bool counted = false;
    double preparedAt = 0, touchAfterDue = -1, nextTouch = 0;  // game seconds

public:
    // The service's line of every full-screen start (the game muted): the emergency release counts from here.
    void OnLogLine(std::string_view line) {
        if (line != "AudioListener.pause = TRUE;") return;
        preparedAt = engine.GetClock().time;
        touchAfterDue = -1;
        counted = false;
    }
};

int RunSoak(const Options& options) {
    engine::Random::Seed(options.seed);
    engine::Log::SetQuiet(!options.log);
    KestoSubmodules::KestoCommon::App::Provider::AppConfigProvider configProvider;
    const sdk::SandboxConfig sandbox = sdk::SandboxConfig::Load(
        options.sandbox.empty() ? engine::Assets::PathOf("sandbox/chaos.yaml") : options.sandbox);
    const auto folder = std::filesystem::temp_directory_path() / ("hh-ads-chaos-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    const engine::DataFolder dataFolder(folder);
    int status = 0;
    {
        engine::PreferencesStore store(dataFolder.Resolve("preferences.sqlite"));
        engine::Prefs::Use(&store);
        engine::Device device(dataFolder);
        engine::Platform::Use(&device);
        device.Network().SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::PreferencesService prefsService(store);
        engine::WebService web;
        engine::Engine engine;
        engine.Background().SetLockstep(true);
        engine.AddService(&prefsService);
        engine.AddService(&web);
        sdk::SdkSuite sdks(engine, sandbox, options.seed, dataFolder);
        Soak soak(engine, sdks, options);
        auto previous = engine::Log::SetSink([&soak](engine::LogLevel, std::string_view line) { soak.OnLogLine(line); });
        status = soak.Run();
        engine::Log::SetSink(std::move(previous));
        engine.Shutdown();
        engine::Prefs::Use(nullptr);
        engine::Platform::Use(nullptr);
    }
    std::filesystem::remove_all(folder);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--log") {
            options.log = true;
            --i;
        } else if (i + 1 >= argc) {
            std::fprintf(stderr, "%s wants a value\n", flag.c_str());
            return 2;
        } else if (flag == "--requests") options.requests = std::atol(argv[i + 1]);
        else if (flag == "--seed") options.seed = static_cast<unsigned>(std::atol(argv[i + 1]));
        else if (flag == "--sandbox") options.sandbox = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: AdsChaosSoak [--requests N] [--seed S] [--sandbox FILE]\n");
            return 2;
        }
    }
    // The soak runs in a child, so that a crash is counted rather than ending the report.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        int status = 2;
        try {
            status = RunSoak(options);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ads chaos soak: %s\n", e.what());
            status = 4;
        }
        std::fflush(stdout);
        _exit(status);
    }
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    const bool clean = WIFEXITED(wstatus) && (WEXITSTATUS(wstatus) == 0 || WEXITSTATUS(wstatus) == EXIT_FIGURES_BAD);
    if (clean) std::printf("crashes: 0\n");
    else if (WIFSIGNALED(wstatus)) std::printf("crashes: 1 (signal %d: %s)\n", WTERMSIG(wstatus), strsignal(WTERMSIG(wstatus)));
    else std::printf("crashes: 1 (exit status %d)\n", WEXITSTATUS(wstatus));
    return clean ? WEXITSTATUS(wstatus) : 1;
}
