// Ads chaos soak: the real program's start-up (the start scene installs the module and starts the ads service with
// the stand-in networks), then a seeded player who asks for ads of every format, headless, while the sandbox mixes
// in every fault it has: lost closes, late rewards, no fill, failed shows, latency spikes; the player closes ads
// early or late, the app loses and regains focus mid-ad, and scenes change mid-ad. The run is cut into sessions,
// each a fresh start of the program (a process of its own) on the same data folder, as a player who comes back to
// the game: a network whose close event got lost keeps that ad as shown for the rest of its session, so one endless
// session would end with the house source serving alone. Nothing leaves the machine: the menu's list of games is
// the shipped copy and the priority document's server refuses at once. At the end it prints:
//   rewards granted without a watched ad   a reward callback with true for a request whose ad was not watched
//   double rewards / double callbacks      a request's callback called twice (with true twice)
//   stuck moments                          the game muted, or the full-screen formats held, with no ad on screen,
//                                          after the emergency release was due (10 s from the ad's start, then the
//                                          player's next touch)
//   crashes                                sessions ended by a signal or an error report
//   requests and served per format the start-up starts, and per source; requests for formats it does not start
//                                          (rewarded interstitials), apart, each answered at once and unserved
//   the faults that happened, each counted from the sandbox's and the networks' own log lines and the soak's moves
// Usage: AdsChaosSoak [--requests N (10000)] [--seed S (1)] [--session N (250)] [--sandbox FILE (chaos.yaml)]
//                     [--store NAME (gp; _yandex, _gd, _crazy: the page's ads, from the sandbox's stand-in page)]
// Exit status 0 when every figure is 0 and every fault happened at least once.
#include "appframe/config/BuildSettings.h"
#include "appframe/config/TargetStore.h"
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
#include "engine/platform/WebPage.h"
#include "engine/platform/WebService.h"
#include "engine/ui/Button.h"
#include "app/startup/BootStrapInstaller.h"
#include "monetization/ads/AdsService.h"
#include "monetization/crosspromo/CrossPromoAdsWindowFullScreen.h"
#include "monetization/crosspromo/links/CrossHeadController.h"
#include "sdk/SdkSuite.h"
#include "sdk/overlay/FullScreenAdOverlay.h"
#include "sdk/sandbox/SandboxConfig.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace {

using KestoSubmodules::KestoCommon::AdsService::AdsService;
using Kesto_common::AdsService::AdsType;
constexpr auto START_FORMATS = RideDad::Core::BootStrapInstaller::START_FORMATS;

constexpr double FRAME = 1.0 / 60;
constexpr double EMERGENCY_SECONDS = 10;   // the service's emergency release waits this long before a touch counts
constexpr double FRAME_SLACK = 2 * FRAME;  // the release acts in the frame after the touch
constexpr int EXIT_FIGURES_BAD = 3;
// The priority document's server: a loopback port nothing listens on, so the download fails at once.
constexpr const char* REFUSING_SERVER = "http://127.0.0.1:1";

struct Options {
    long requests = 10000;
    unsigned seed = 1;
    long session = 250;  // requests per session
    std::string sandbox;
    std::string store;  // --store: a store's alias ("_yandex": the ads come from the stand-in page); empty: gp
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

// The faults the soak mixes in, as counted while it runs.
enum Fault { NoFill, FailedShow, LostClose, LateReward, LatencySpike, FocusMidAd, SceneMidAd, FAULTS };
const char* const FAULT_NAMES[FAULTS] = {"no fill", "failed show", "lost close", "reward after close",
                                         "latency spike", "focus lost and regained mid-ad", "scene change mid-ad"};

class Soak {
public:
    explicit Soak(const Options& o) : options(o), random(o.seed) {}

    // One session: the program's start up to the menu, `until` requests, then what is on screen ends.
    int Session(engine::Engine& e, long until) {
        engine = &e;
        service = nullptr;
        onScreen.clear();
        closeAt.clear();
        counted = false;
        preparedAt = 0;
        touchAfterDue = -1;
        nextTouch = 0;
        if (!engine->LoadSceneNow("Start")) return Fail("the start scene does not load");
        for (int i = 0; i < 600 && engine->SceneName() != "Menu"; ++i) Step();
        service = engine->GetWorld().FindComponent<AdsService>(true);
        if (!service || engine->SceneName() != "Menu") return Fail("the start scene did not reach the menu");
        // The networks start once the priority document has been processed; give them a few seconds.
        Seconds(5);
        while (made < until) {
            Act();
            Seconds(Uniform(0.05, 1.5));
        }
        // Let what is on screen finish, and every late event arrive.
        for (int i = 0; i < 60 * 60 && (OnScreen() || Stuck()); ++i) Step();
        Seconds(2);
        return 0;
    }

    // The session's figures, one "KEY<tab>COUNT" line each, for the parent process to add up.
    void Tally(FILE* out) {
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
        const auto line = [out](const std::string& key, long n) { std::fprintf(out, "%s\t%ld\n", key.c_str(), n); };
        line("requests", made);
        line("scene changes", sceneChanges);
        line("game ms", static_cast<long>(Now() * 1000));
        line("no watch", noWatch);
        line("double rewards", doubleRewards);
        line("double callbacks", doubles);
        line("stuck", stuckMoments);
        line("unanswered", unanswered);
        for (const auto& [t, n] : asked) line(std::string("asked ") + FormatName(t), n);
        for (const auto& [t, n] : served) line(std::string("served ") + FormatName(t), n);
        for (const auto& [t, n] : unstarted) line(std::string("unstarted ") + FormatName(t), n);
        for (const auto& [t, n] : unstartedAnswered) line(std::string("unstarted answered ") + FormatName(t), n);
        for (const auto& [what, n] : servedBy) line("by " + what, n);
        for (const auto& [what, n] : refused) line("refused " + what, n);
        std::lock_guard lock(faultsMutex);
        for (int f = 0; f < FAULTS; ++f) line(std::string("fault ") + FAULT_NAMES[f], faults[f]);
    }

private:
    void Count(Fault f) {
        std::lock_guard lock(faultsMutex);
        ++faults[f];
    }

    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    double Now() const { return engine->GetClock().realtime; }

    int Fail(const char* why) {
        std::fprintf(stderr, "ads chaos soak: %s\n", why);
        return 2;
    }

    // The player's next move.
    void Act() {
        if (OnScreen()) {
            // A full-screen ad covers the game: meanwhile the app may lose focus or change scenes, nothing else.
            const double roll = Uniform(0, 1);
            if (roll < 0.15) {
                Count(FocusMidAd);
                FocusLostAndRegained();
            } else if (roll < 0.3) {
                Count(SceneMidAd);
                ChangeScene();
            }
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
        engine->NotifyFocusLost();
        Seconds(Uniform(0.05, 2));
        const size_t overlaysBefore = CountOverlays();
        engine->NotifyFocusGained();
        Step();
        if (CountOverlays() > overlaysBefore) ++served[AdsType::AppOpen];
    }

    // A format the start-up does not start: the service must answer at once, unserved, and show nothing.
    void AskUnstarted(AdsType format) {
        ++unstarted[format];
        const size_t overlaysBefore = CountOverlays();
        int callbacks = 0;
        bool earned = false;
        const auto result = [&](bool e) { ++callbacks, earned = earned || e; };
        if (format == AdsType::Interstitial) service->ShowInterstitial([&] { result(false); });
        else if (format == AdsType::Reward) service->ShowReward(result);
        else service->ShowRewardedInterstitial(result);
        if (callbacks == 1 && !earned && CountOverlays() == overlaysBefore && !OpenWindow())
            ++unstartedAnswered[format];
        else
            std::fprintf(stderr, "unstarted %s: %d callbacks, earned %d\n", FormatName(format), callbacks, earned);
    }

    // Another scene, whatever is on screen.
    void ChangeScene() {
        ++sceneChanges;
        engine->LoadScene(Chance(0.7) ? "Menu" : "Level0");
    }

    void Ask(AdsType format) {
        ++made;
        if (std::find(START_FORMATS.begin(), START_FORMATS.end(), format) == START_FORMATS.end()) {
            AskUnstarted(format);
            return;
        }
        ++asked[format];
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
        for (size_t i = 0; i < engine->GetWorld().RootCount(); ++i)
            n += engine->GetWorld().Root(i)->GetComponentsInChildren<sdk::overlay::FullScreenAdOverlay>(true).size();
        return n;
    }
    std::shared_ptr<sdk::overlay::FullScreenAdOverlay*> NewestOverlay() {
        sdk::overlay::FullScreenAdOverlay* last = nullptr;
        for (size_t i = 0; i < engine->GetWorld().RootCount(); ++i)
            for (auto* o : engine->GetWorld().Root(i)->GetComponentsInChildren<sdk::overlay::FullScreenAdOverlay>(true))
                last = o;
        return last ? last->Link() : nullptr;
    }
    CrossPromoAdsWindowFullScreen* OpenWindow() {
        for (size_t i = 0; i < engine->GetWorld().RootCount(); ++i)
            for (auto* w : engine->GetWorld().Root(i)->GetComponentsInChildren<CrossPromoAdsWindowFullScreen>(false))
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
        if (auto* agree = engine->GetWorld().Find("ConsentAgree"))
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
        // anywhere from at once to well after its countdown, a house window once its close button shows. The
        // moment is drawn when the ad appears and forgotten when it goes (a later ad may take its address, and a
        // house window is shown again as the same object).
        const double now0 = Now();
        std::map<const void*, double> stillUp;
        const auto closeMoment = [&](const void* ad) {
            const auto known = closeAt.find(ad);
            return stillUp[ad] = known != closeAt.end() ? known->second : now0 + Uniform(0.0, 3.0);
        };
        for (size_t i = 0; i < engine->GetWorld().RootCount(); ++i)
            for (auto* o : engine->GetWorld().Root(i)->GetComponentsInChildren<sdk::overlay::FullScreenAdOverlay>(true))
                if (now0 >= closeMoment(o))
                    if (auto* close = FindBelow(o->Object(), "AdClose"))
                        if (auto* button = close->GetComponent<engine::Button>()) button->Click();
        if (auto* w = OpenWindow())
            if (now0 >= closeMoment(w) && CloseShown(*w)) w->_closeButton->Click();
        closeAt = std::move(stillUp);
        // The emergency rule: muted with nothing on screen is allowed until the first touch 10 s (game time)
        // after the latest full-screen start; the player touches the frozen game every half second or so.
        const double now = engine->GetClock().time;
        if (Stuck() && !OnScreen()) {
            if (touchAfterDue >= 0 && now > touchAfterDue + FRAME_SLACK && !counted) {
                ++stuckMoments;
                counted = true;
                std::fprintf(stderr, "stuck %.2f s after a full-screen start, nothing on screen, touched at %.2f s "
                             "(muted %d, formats held %d)\n", now - preparedAt, touchAfterDue - preparedAt,
                             engine::Audio::Paused(), service->IsPaused(AdsType::Reward));
            }
            if (now >= nextTouch) {
                engine->GetInput().Tap({2, 2});
                if (touchAfterDue < 0 && now >= preparedAt + EMERGENCY_SECONDS) touchAfterDue = now;
                nextTouch = now + Uniform(0.2, 0.8);
            }
        }
        engine->Frame(FRAME);
        engine->GetInput().ClearFrameEdges();
    }

    engine::Engine* engine = nullptr;
    const Options options;
    std::mt19937 random;
    AdsService* service = nullptr;
    std::vector<Request> requests;
    std::vector<int> onScreen;
    std::map<const void*, double> closeAt;  // when the player closes each ad seen on screen (seconds since start)
    std::map<AdsType, long> asked, served;
    std::map<AdsType, long> unstarted, unstartedAnswered;  // requests for formats the start-up does not start
    std::map<std::string, long> servedBy, refused;
    long made = 0, sceneChanges = 0, stuckMoments = 0;
    std::mutex faultsMutex;  // log lines may come from any thread
    long faults[FAULTS] = {};
    bool counted = false;
    double preparedAt = 0, touchAfterDue = -1, nextTouch = 0;  // game seconds

public:
    // The session's engine is gone: nothing of it may be touched any more.
    void Detach() {
        engine = nullptr;
        service = nullptr;
    }

    // The service's line of every full-screen start (the game muted): the emergency release counts from here.
    void OnLogLine(std::string_view line) {
        const auto has = [line](std::string_view what) { return line.find(what) != std::string_view::npos; };
        if (has("No fill (sandbox)")) Count(NoFill);
        else if (has("sandbox: ") && has(" fails to open")) Count(FailedShow);
        else if (has("sandbox: ") && has(" loses its close event")) Count(LostClose);
        else if (has("sandbox: ") && has(" s after the close")) Count(LateReward);
        else if (has("sandbox: ") && has(" latency spike")) Count(LatencySpike);
        if (line != "AudioListener.pause = TRUE;" || !engine) return;
        preparedAt = engine->GetClock().time;
        touchAfterDue = -1;
        counted = false;
    }
};

// One session, in a process of its own as the program always is (the network SDKs start once per process): the
// program as it starts on a device, on the data folder the sessions share. Its figures go to `out`.
int RunSession(const Options& options, const std::filesystem::path& folder, long index, long requests, FILE* out) {
    const unsigned seed = options.seed * 100003u + static_cast<unsigned>(index);  // every session draws its own
    engine::Random::Seed(seed);
    engine::Log::SetQuiet(!options.log);
    KestoSubmodules::KestoCommon::App::Provider::AppConfigProvider configProvider;
    KestoSubmodules::KestoCommon::App::BuildSettings::OverrideConfigServer(REFUSING_SERVER);
    KestoCrossLinks::CrossHeadController::OverrideListUrl(KestoCrossLinks::CrossHeadController::ShippedListAddress());
    const sdk::SandboxConfig sandbox = sdk::SandboxConfig::Load(
        options.sandbox.empty() ? engine::Assets::PathOf("sandbox/chaos.yaml") : options.sandbox);
    const engine::DataFolder dataFolder(folder);
    Options own = options;
    own.seed = seed;
    Soak soak(own);
    auto previous = engine::Log::SetSink([&soak](engine::LogLevel, std::string_view line) { soak.OnLogLine(line); });
    engine::PreferencesStore store(dataFolder.Resolve("preferences.sqlite"));
    engine::Prefs::Use(&store);
    engine::Device device(dataFolder);
    engine::Platform::Use(&device);
    device.Network().SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    using KestoSubmodules::KestoCommon::StoreImplementations::Stores::TargetStore;
    if (const auto chosen = KestoSubmodules::KestoCommon::StoreImplementations::Stores::StoreFromName(options.store))
        TargetStore::Choose(*chosen);
    int status = 0;
    {
        engine::PreferencesService prefsService(store);
        engine::WebService web;
        engine::WebPage page;
        engine::Engine engine;
        engine.Background().SetLockstep(true);
        engine.AddService(&prefsService);
        engine.AddService(&web);
        engine.AddService(&page);
        sdk::SdkSuite sdks(engine, sandbox, seed, dataFolder);
        if (IsWebStore(TargetStore::StoreId())) sdks.InstallPortalPage(page);
        status = soak.Session(engine, requests);
        if (status == 0) soak.Tally(out);
        engine.Shutdown();
        soak.Detach();
    }
    engine::Log::SetSink(std::move(previous));
    engine::Prefs::Use(nullptr);
    engine::Platform::Use(nullptr);
    return status;
}

// Runs a session in a child; adds its figures to `sums`. False when the child crashed or failed.
bool Session(const Options& options, const std::filesystem::path& folder, long index, long requests,
             std::map<std::string, long>& sums, long& crashes) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        FILE* out = fdopen(fds[1], "w");
        int status = 2;
        try {
            status = RunSession(options, folder, index, requests, out);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ads chaos soak: %s\n", e.what());
            status = 4;
        }
        std::fclose(out);
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(status);
    }
    close(fds[1]);
    std::map<std::string, long> got;
    if (FILE* in = fdopen(fds[0], "r")) {
        char text[512];
        while (std::fgets(text, sizeof text, in)) {
            const std::string line(text);
            const auto tab = line.rfind('\t');
            if (tab != std::string::npos) got[line.substr(0, tab)] += std::atol(line.c_str() + tab + 1);
        }
        std::fclose(in);
    } else {
        close(fds[0]);
    }
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    if (WIFSIGNALED(wstatus)) {
        ++crashes;
        std::printf("session %ld crashed: signal %d (%s)\n", index, WTERMSIG(wstatus), strsignal(WTERMSIG(wstatus)));
        return false;
    }
    if (!WIFEXITED(wstatus) || WEXITSTATUS(wstatus) != 0) {
        ++crashes;
        std::printf("session %ld failed: exit status %d\n", index, WEXITSTATUS(wstatus));
        return false;
    }
    for (const auto& [key, n] : got) sums[key] += n;
    return true;
}

int Report(const Options& options, const std::map<std::string, long>& sums, long sessions, long crashes) {
    const auto at = [&sums](const std::string& key) {
        const auto it = sums.find(key);
        return it == sums.end() ? 0L : it->second;
    };
    // The lines whose keys start with `prefix`, without it.
    const auto each = [&sums](const std::string& prefix, const char* format) {
        for (const auto& [key, n] : sums)
            if (key.compare(0, prefix.size(), prefix) == 0) std::printf(format, key.substr(prefix.size()).c_str(), n);
    };
    std::printf("ads chaos soak: %ld requests (seed %u) in %ld sessions, %ld scene changes, %.0f s of game time\n",
                at("requests"), options.seed, sessions, at("scene changes"), static_cast<double>(at("game ms")) / 1000);
    std::printf("rewards granted without a watched ad: %ld\n", at("no watch"));
    std::printf("double rewards: %ld\n", at("double rewards"));
    std::printf("double callbacks: %ld\n", at("double callbacks"));
    std::printf("moments paused or muted past the emergency rule: %ld\n", at("stuck"));
    std::printf("crashes: %ld\n", crashes);
    // What the game can really serve: the formats the start-up starts; the others are counted apart.
    long unstartedWrong = 0;
    for (AdsType t : {AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial, AdsType::AppOpen,
                      AdsType::Banner}) {
        if (std::find(START_FORMATS.begin(), START_FORMATS.end(), t) != START_FORMATS.end()) {
            std::printf("requests served, %s: %ld of %ld\n", FormatName(t), at(std::string("served ") + FormatName(t)),
                        at(std::string("asked ") + FormatName(t)));
        } else if (const long n = at(std::string("unstarted ") + FormatName(t)); n > 0) {
            const long answered = at(std::string("unstarted answered ") + FormatName(t));
            std::printf("requests the start-up does not serve, %s: %ld (answered at once, unserved: %ld)\n",
                        FormatName(t), n, answered);
            unstartedWrong += n - answered;
        }
    }
    each("by ", "  %s: %ld\n");
    each("refused ", "  not served, %s: %ld\n");
    std::printf("(full-screen requests left without a callback by a lost close: %ld)\n", at("unanswered"));
    bool everyFault = true;
    // A web store's page asks for an ad when it shows one: it has no loads, so no load stalls.
    const bool webStore = !options.store.empty() &&
                          IsWebStore(*KestoSubmodules::KestoCommon::StoreImplementations::Stores::StoreFromName(options.store));
    for (int f = 0; f < FAULTS; ++f) {
        const long n = at(std::string("fault ") + FAULT_NAMES[f]);
        std::printf("faults mixed in, %s: %ld\n", FAULT_NAMES[f], n);
        if (!(webStore && f == LatencySpike)) everyFault = everyFault && n > 0;
    }
    if (!everyFault) std::printf("(a fault never happened: the run is too short to show anything)\n");
    std::fflush(stdout);
    if (crashes > 0) return 1;
    const bool clean = unstartedWrong == 0 && at("no watch") == 0 && at("double rewards") == 0 &&
                       at("double callbacks") == 0 && at("stuck") == 0 && everyFault;
    return clean ? 0 : EXIT_FIGURES_BAD;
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
        else if (flag == "--session") options.session = std::atol(argv[i + 1]);
        else if (flag == "--sandbox") options.sandbox = argv[i + 1];
        else if (flag == "--store" && KestoSubmodules::KestoCommon::StoreImplementations::Stores::StoreFromName(argv[i + 1]))
            options.store = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: AdsChaosSoak [--requests N] [--seed S] [--session N] [--sandbox FILE] [--store NAME]\n");
            return 2;
        }
    }
    const auto folder = std::filesystem::temp_directory_path() / ("hh-ads-chaos-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::map<std::string, long> sums;
    long sessions = 0, crashes = 0;
    const long perSession = std::max(1L, options.session);
    for (long done = 0; done < options.requests; done += perSession, ++sessions)
        Session(options, folder, sessions, std::min(perSession, options.requests - done), sums, crashes);
    std::filesystem::remove_all(folder);
    return Report(options, sums, sessions, crashes);
}
