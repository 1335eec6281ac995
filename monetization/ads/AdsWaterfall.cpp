/*
 * Keeps a bounded history of ad requests for testers. Begin appends a record and returns its id;
 * later calls look that id up and fill in the same record, and an id whose record has been dropped
 * is quietly ignored, so callers need no check. A record is open from Shown until Closed or
 * CloseOpen stamps its end time. The text and JSON forms are built from the records whenever they
 * are asked for.
 */
#include "monetization/ads/AdsWaterfall.h"

#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/time/Time.h"
#include "monetization/ads/IAdsImplementation.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace KestoSubmodules::KestoCommon::AdsService {
namespace {

using Kesto_common::AdsService::AdsType;
using Kesto_common::AdsService::AdsTypeName;

double Now() { return engine::Time::RealtimeSinceStartup(); }
// Hundredths of a second are as fine as a tester reads, and keep exported numbers short.
double Rounded(double seconds) { return std::round(seconds * 100.0) / 100.0; }

}  // namespace

int AdsWaterfall::Begin(AdsType format) {
    WaterfallRecord record;
    record.id = nextId++;
    record.format = format;
    record.requestedAt = Rounded(Now());
    // Added before the trimming, which takes from the front, so back() is still the new record.
    // With 100 kept, request 101 pushes out request 1.
    records.push_back(std::move(record));
    while (records.size() > CAPACITY) records.pop_front();
    return records.back().id;
}

int AdsWaterfall::Forced(AdsType format, const IAdsImplementation& implementation, bool ready) {
    const int request = Begin(format);
    // Taken after Begin has finished adding and trimming; nothing changes the deque until the
    // return, so the reference stays valid while Shown writes to the same record.
    WaterfallRecord& r = records.back();
    r.forced = true;
    r.asked.push_back({implementation.ImplId(), ready});
    if (ready) Shown(request, implementation);
    else r.outcome = "not ready";
    return request;
}

WaterfallRecord* AdsWaterfall::Find(int request) {
    // Newest first, so a request just begun is found at the first step.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->id == request) return &*it;
    return nullptr;  // gone with the oldest, or never begun
}

void AdsWaterfall::Asked(int request, const IAdsImplementation& implementation, bool ready) {
    if (WaterfallRecord* r = Find(request)) r->asked.push_back({implementation.ImplId(), ready});
}

void AdsWaterfall::Refused(int request, const std::string& why) {
    // Leaves shownBy empty, so a refused request never counts as open and a later Closed ignores
    // it.
    if (WaterfallRecord* r = Find(request)) r->outcome = why;
}

void AdsWaterfall::Shown(int request, const IAdsImplementation& implementation) {
    if (WaterfallRecord* r = Find(request)) {
        r->outcome = "shown";
        // Setting shownBy is what opens the record, as closedAt is still -1 until an end is
        // recorded.
        r->shownBy = implementation.ImplId();
    }
}

void AdsWaterfall::Closed(int request, const std::string& how) {
    WaterfallRecord* r = Find(request);
    if (!r || !r->IsOpen()) return;  // the first end counts: a late close after a release changes nothing
    r->closedAt = Rounded(Now());
    r->closed = how;
}

void AdsWaterfall::CloseOpen(AdsType format, const std::string& how) {
    for (auto& r : records)
        if (r.format == format && r.IsOpen()) {
            r.closedAt = Rounded(Now());
            r.closed = how;
        }
}

std::string AdsWaterfall::ToJsonLines() const {
    std::string out;
    for (const auto& r : records) {
        nlohmann::json asked = nlohmann::json::array();
        for (const auto& a : r.asked) asked.push_back({{"impl", a.implId}, {"ready", a.ready}});
        nlohmann::json line = {{"id", r.id},
                               {"format", std::string(AdsTypeName(r.format))},
                               {"requestedAt", r.requestedAt},
                               {"asked", asked},
                               {"outcome", r.outcome},
                               {"forced", r.forced}};
        // A missing source, end time or ending is written as null, so a reader never takes -1 for
        // a time or an empty string for a name.
        line["shownBy"] = r.shownBy.empty() ? nlohmann::json() : nlohmann::json(r.shownBy);
        line["closedAt"] = r.closedAt < 0 ? nlohmann::json() : nlohmann::json(r.closedAt);
        line["closed"] = r.closed.empty() ? nlohmann::json() : nlohmann::json(r.closed);
        out += line.dump() + "\n";
    }
    return out;
}

std::string AdsWaterfall::ToLine(const WaterfallRecord& r) {
    std::string asked;
    for (const auto& a : r.asked) asked += (asked.empty() ? "" : ", ") + a.implId + (a.ready ? " +" : " -");
    // A record can have a source that showed it without any recorded ask; the two texts tell that
    // case from a request where nobody was asked.
    if (asked.empty()) asked = r.shownBy.empty() ? "none asked" : "re-selected by priority";
    std::string line = fmt::format("#{} {:.2f}s {}{}: {} -> ", r.id, r.requestedAt, AdsTypeName(r.format),
                                   r.forced ? " forced" : "", asked);
    // Without a source the line ends here with the reason, as in "#5 30.00s Interstitial: none
    // asked -> cooldown", or with "pending" while no outcome is set.
    if (r.shownBy.empty()) return line + (r.outcome.empty() ? "pending" : r.outcome);
    line += r.shownBy + " shown";
    if (r.closedAt >= 0) line += fmt::format(", {} {:.2f}s", r.closed, r.closedAt);
    else line += ", on screen";
    return line;
}

std::vector<std::string> AdsWaterfall::ToLines(size_t count) const {
    std::vector<std::string> lines;
    // A count above the number of records gives them all; zero gives an empty list.
    for (auto it = records.rbegin(); it != records.rend() && lines.size() < count; ++it) lines.push_back(ToLine(*it));
    return lines;
}

bool AdsWaterfall::Export(const engine::DataFolder& folder) const {
    if (!folder.WriteText(EXPORT_FILE, ToJsonLines())) return false;
    engine::Log::Info("AdsWaterfall: {} requests written to {}", records.size(), folder.Resolve(EXPORT_FILE).string());
    return true;
}

}  // namespace KestoSubmodules::KestoCommon::AdsService
