#pragma once
// The ads service's memory of its latest requests, for testers: per request the format, which sources were asked
// in which order and whether each had the format ready, which one showed it, and how and when it ended. Times are
// seconds of real time since the start of the run. The oldest requests give way once CAPACITY are kept.
#include "monetization/ads/AdsType.h"

#include <deque>
#include <string>
#include <vector>

class IAdsImplementation;
namespace engine {
class DataFolder;
}

namespace KestoSubmodules::KestoCommon::AdsService {

struct WaterfallAsk {
    std::string implId;
    bool ready = false;
};

struct WaterfallRecord {
    int id = 0;                                   // 1 for the run's first request
    Kesto_common::AdsService::AdsType format = Kesto_common::AdsService::AdsType::Unknown;
    double requestedAt = 0;                       // seconds of real time since start
    std::vector<WaterfallAsk> asked;              // in the order asked; the service stops at the first ready one
    std::string outcome;                          // "shown", or why nothing was: "paused", "cooldown", "no source ready"
    std::string shownBy;                          // the source that showed it; empty when none did
    double closedAt = -1;                         // seconds of real time; -1 while on screen or when never shown
    std::string closed;                           // how it ended: "closed", "rewarded", "not rewarded", "hidden", ...
    bool forced = false;                          // a tester made one implementation show it, past the service

    bool IsOpen() const { return !shownBy.empty() && closedAt < 0; }
};

class AdsWaterfall {
public:
    static constexpr size_t CAPACITY = 100;
    static constexpr const char* EXPORT_FILE = "ads-waterfall.jsonl";

    // A request comes in; the other calls name it by the id returned here.
    int Begin(Kesto_common::AdsService::AdsType format);
    // A show the developer tools forced on one implementation, which was ready for it or not.
    int Forced(Kesto_common::AdsService::AdsType format, const IAdsImplementation& implementation, bool ready);
    void Asked(int request, const IAdsImplementation& implementation, bool ready);
    void Refused(int request, const std::string& why);
    void Shown(int request, const IAdsImplementation& implementation);
    void Closed(int request, const std::string& how);
    // Ends every request of the format still on screen (a banner taken down, a full-screen ad released by a touch).
    void CloseOpen(Kesto_common::AdsService::AdsType format, const std::string& how);

    const std::deque<WaterfallRecord>& Records() const { return records; }
    // One JSON object per line, oldest first, each line ending in a line break.
    std::string ToJsonLines() const;
    // The latest `count` requests, newest first, one line each, as the developer panel and the automation print them:
    // "#3 12.50s Interstitial: Admob -, Yandex + -> Yandex shown, closed 17.20s"; a forced show says so after its
    // format ("#4 20.00s Reward forced: EngineAds + -> EngineAds shown, on screen").
    std::vector<std::string> ToLines(size_t count) const;
    static std::string ToLine(const WaterfallRecord& record);
    // Writes ToJsonLines() to EXPORT_FILE in the data folder; false (with an error line) when it cannot be written.
    bool Export(const engine::DataFolder& folder) const;

private:
    WaterfallRecord* Find(int request);

    std::deque<WaterfallRecord> records;
    int nextId = 1;
};

}  // namespace KestoSubmodules::KestoCommon::AdsService
