/*
 * Fetches the store's list of ad networks and divides the candidate sources into used and removed
 * ones. Process starts the Download coroutine, which polls the transfer frame by frame and hands
 * its outcome to Complete; Complete settles on a document and RemoveUnusedAndSort applies it. The
 * class keeps no state between calls: results go into the caller's two lists, which the coroutine
 * holds as pointers across frames. Downloaded, saved and shipped documents all pass through
 * TryParse, so one rule decides what is readable.
 */
#include "monetization/ads/RemotePriorityAndDisabling.h"

#include "appframe/config/TargetStore.h"
#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/Threads.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/platform/WebService.h"
#include "engine/time/Time.h"
#include "monetization/ads/RemotePriorityUriProvider.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace KestoSubmodules::KestoCommon::General::Scripts {
namespace {

using StoreImplementations::Stores::TargetStore;

// The failure kinds of a finished request, as the log names them.
std::string ResultName(const engine::WebRequest* request) {
    // Null means that no transfer was started, because there was no web client or the link was
    // empty.
    if (!request) return "ConnectionError";
    switch (request->Failure()) {
        case engine::WebFailure::None: return "Success";
        case engine::WebFailure::Protocol: return "ProtocolError";
        case engine::WebFailure::TooLarge: return "DataProcessingError";
        case engine::WebFailure::Connection:
        case engine::WebFailure::Timeout:
        case engine::WebFailure::Cancelled: return "ConnectionError";
    }
    return "ConnectionError";
}

// A transfer still under way when its sequence ends (its host died) is cancelled rather than left running.
struct CancelUnlessDone {
    std::shared_ptr<engine::WebRequest> request;
    ~CancelUnlessDone() {
        if (request && !request->IsDone()) request->Cancel();
    }
};

}  // namespace

RemotePriorityAndDisabling& RemotePriorityAndDisabling::Inst() {
    static RemotePriorityAndDisabling instance;
    return instance;
}

std::string RemotePriorityAndDisabling::ResourcesFilePath() const {
    return "RemotePriority/" + RemotePriorityUriProvider::GetFileNameWithoutXtFor(TargetStore::StoreId());
}

std::string RemotePriorityAndDisabling::StoreFilePath() const {
    return (engine::Platform::GetDevice().Data().Path() / STORE_FILE_NAME).string();
}

void RemotePriorityAndDisabling::Process(const Implementations& all, Implementations& used, Implementations& removed,
                                         engine::Component& sequenceRunner, std::function<void()> onTimeOut,
                                         std::function<void()> onFinish) {
    // This copy is loaded only to report a missing or unreadable one early; the download starts
    // either way, and Complete loads the document again if it needs it.
    InfoFile shipped;
    if (!LoadFromResources(shipped))
        DebugLogError("Be carefull! 'Resources/" + ResourcesFilePath() + ".json' are not exist or not valid!");
    sequenceRunner.StartSequence(Download(RemotePriorityUriProvider::GetLink(TargetStore::StoreId()), all, &used,
                                          &removed, std::move(onTimeOut), std::move(onFinish)));
}

// `all` is taken by value, so the coroutine keeps its own list of pointers; the sources themselves
// must still outlive it.
engine::Sequence RemotePriorityAndDisabling::Download(std::string link, Implementations all, Implementations* used,
                                                      Implementations* removed, std::function<void()> onTimeOut,
                                                      std::function<void()> onFinish) {
    // Nothing below runs before a later frame, so neither callback can fire while Process is still
    // running.
    co_await engine::NextFrame();

    CancelUnlessDone transfer;
    // Without a client or a link the request stays null: the polling loop is skipped and the
    // failure branch below turns to the stored copies.
    if (engine::WebClient* web = engine::WebService::Client(); web && !link.empty()) {
        engine::WebRequestOptions options;
        options.totalTimeoutSeconds = DOWNLOAD_TIME_LIMIT;
        options.maxBodyBytes = MAX_BODY_BYTES;
        transfer.request = web->Get(link, {}, options);
    }
    // Counted only in the polling loop, so the wait for a connection adds nothing to it, although
    // the transfer has already been requested.
    double elapsed = 0;

    // Without any connection nothing moves on: no time-out and no completion until the device is online.
    while (!engine::Platform::GetDevice().Network().IsReachable()) co_await engine::NextFrame();

    bool timedOut = false;
    while (transfer.request && !transfer.request->IsDone()) {
        elapsed += engine::Clock::Current() ? engine::Clock::Current()->deltaTime : 0.0;
        // Strictly past the limit: sixty frames of 1/60 s are one second, not more, whatever the rounding says.
        if (!timedOut && elapsed > TIMEOUT + 1e-9) {
            // The flag keeps onTimeOut to one call while the loop goes on polling. With frames of
            // 0.25 s the fourth brings elapsed to 1.0, which is not past the limit, and the fifth,
            // at 1.25, fires it.
            timedOut = true;
            DebugLogError("downloading is very long! We must confirm init system! Downloading will be continued and "
                          "finished!");
            // onFinish still follows later if the sequence lives on, so a caller must cope with
            // both callbacks in this order.
            if (onTimeOut) onTimeOut();
        }
        co_await engine::NextFrame();
    }
    DebugLog(fmt::format("downloading time={}", static_cast<float>(elapsed)));

    const engine::WebRequest* request = transfer.request.get();
    if (request && request->Succeeded()) {
        const std::string& body = request->Text();
        InfoFile downloaded;
        if (TryParse(body, downloaded)) {
            // Only a body that parsed replaces the saved copy. The write starts before Complete
            // and is awaited after it, so onFinish does not wait for the disk. A future from
            // std::async blocks in its destructor, so ending the sequence mid-write waits for the
            // write to finish.
            std::future<std::string> saved = SaveToFile(body);
            Complete(true, std::move(downloaded), all, *used, *removed, onFinish);
            while (saved.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await engine::NextFrame();
            if (const std::string failure = saved.get(); !failure.empty()) DebugLogError(failure);
        } else {
            DebugLogError("Can't parse DOWNLOADED json file '" + body + "'");
            Complete(false, {}, all, *used, *removed, onFinish);
        }
    } else {
        DebugLogError("DOWNLOAD ERROR: request.result=" + ResultName(request));
        Complete(false, {}, all, *used, *removed, onFinish);
    }
}

void RemotePriorityAndDisabling::Complete(bool success, InfoFile infoFile, const Implementations& all,
                                          Implementations& used, Implementations& removed,
                                          const std::function<void()>& onFinish) {
    // The conditions are tried from left to right: a good download skips both loads, and the
    // shipped copy is read only when the saved one fails. Each load overwrites infoFile. If all
    // fail, the lists stay untouched but onFinish still runs.
    if (!success && !LoadFromFile(infoFile) && !LoadFromResources(infoFile)) {
        if (onFinish) onFinish();
        return;
    }
    RemoveUnusedAndSort(all, used, removed, infoFile);
    if (onFinish) onFinish();
}

void RemotePriorityAndDisabling::RemoveUnusedAndSort(const Implementations& all, Implementations& used,
                                                     Implementations& removed, const InfoFile& infoFile) {
    const std::vector<std::string>& order = infoFile.ads_priority;
    DebugLog(ListText("APPLY:", order));
    // This pass only reports ids that match no source; they have no effect on the split below.
    for (const std::string& id : order) {
        const bool found = std::any_of(all.begin(), all.end(),
                                       [&](IAdsImplementation* impl) { return impl && impl->PriorityId() == id; });
        if (!found) DebugLogError("RemotePriority ERROR: '" + id + "' is not finded in implementations!");
    }
    // Entries already in `used` stay in front and unsorted; only those appended from here on are
    // ordered.
    const std::size_t firstNew = used.size();
    // With order [b, a] and sources a, c, b, `used` gains a, b and `removed` gains c; the sort
    // then makes it b, a. An empty order sends every source to `removed`.
    for (IAdsImplementation* impl : all) {
        if (!impl) continue;
        const bool named = std::find(order.begin(), order.end(), impl->PriorityId()) != order.end();
        (named ? used : removed).push_back(impl);
    }
    // The first match counts, so an id listed twice ranks by its earlier place.
    const auto rank = [&](IAdsImplementation* impl) {
        return std::find(order.begin(), order.end(), impl->PriorityId()) - order.begin();
    };
    // A stable sort keeps sources that share a priority id in the order they have in `all`.
    std::stable_sort(used.begin() + static_cast<std::ptrdiff_t>(firstNew), used.end(),
                     [&](IAdsImplementation* a, IAdsImplementation* b) { return rank(a) < rank(b); });

    const auto names = [](const Implementations& list) {
        std::vector<std::string> out;
        for (IAdsImplementation* impl : list) out.push_back(impl ? impl->ImplId() : "null");
        return out;
    };
    DebugLog(ListText("USED:", names(used)));
    DebugLog(ListText("REMOVED:", names(removed)));
}

bool RemotePriorityAndDisabling::TryParse(std::string_view json, InfoFile& infoFile) {
    infoFile = {};
    nlohmann::json parsed;
    if (!engine::JsonReader::Parse(json, parsed)) return false;
    // The reader would let an absent list stand as empty, which would switch every network off.
    if (!parsed.is_object()) return false;
    const auto list = parsed.find("ads_priority");
    // An empty array passes this check, unlike an absent one, and leaves no network named.
    if (list == parsed.end() || !list->is_array()) return false;
    // Reading into a separate record keeps infoFile empty if the read fails part way.
    InfoFile read;
    if (!engine::JsonReader::ReadValue(parsed, read)) return false;
    infoFile = std::move(read);
    return true;
}

bool RemotePriorityAndDisabling::LoadFromResources(InfoFile& infoFile) {
    infoFile = {};
    const engine::Resources resources(engine::Assets::Root());
    const auto text = resources.LoadText(ResourcesFilePath());
    // A missing document is not logged here; Process reports it at the start.
    if (!text) return false;
    if (TryParse(*text, infoFile)) return true;
    DebugLogError("Can't parse RESOURCE's json file '" + *text + "'");
    return false;
}

bool RemotePriorityAndDisabling::LoadFromFile(InfoFile& infoFile) {
    infoFile = {};
    const engine::DataFolder& folder = engine::Platform::GetDevice().Data();
    // No saved copy is an ordinary case, as before the first good download, so it gives false
    // without an error line.
    if (!folder.Exists(STORE_FILE_NAME)) return false;
    const std::string text = folder.ReadText(STORE_FILE_NAME).value_or("");
    if (TryParse(text, infoFile)) return true;
    DebugLogError("Can't parse SAVED json file '" + text + "'");
    return false;
}

std::future<std::string> RemotePriorityAndDisabling::SaveToFile(std::string json) {
    // The job owns copies of the folder and the text, since it may run on another thread after
    // this call has returned.
    auto save = [folder = engine::Platform::GetDevice().Data(), json = std::move(json)] {
        std::string error;
        folder.TryWriteText(STORE_FILE_NAME, json, error);
        return error;
    };
    // The explicit async policy matters: a deferred task would never report ready to the polling
    // loop in Download, which would then wait forever.
    if constexpr (engine::Threads::ON) return std::async(std::launch::async, std::move(save));
    // Without threads the copy is written here, as a job of the main thread: the future is ready at once.
    std::promise<std::string> written;
    written.set_value(save());
    return written.get_future();
}

void RemotePriorityAndDisabling::DebugLog(std::string_view text) {
    engine::Log::Info("{} - {}", LOG_NAME, text);
}

void RemotePriorityAndDisabling::DebugLogError(std::string_view text) {
    // The text goes in as an argument, not as the format string, because it can hold a JSON body
    // full of braces.
    engine::Log::Error("{} - {}", LOG_NAME, text);
}

std::string RemotePriorityAndDisabling::ListText(std::string_view description, const std::vector<std::string>& items) {
    std::string text = fmt::format("{} ({}) [", description, items.size());
    // Every item brings its own separator, the last included; an empty list gives "USED: (0) []".
    for (const std::string& item : items) text += item + ", ";
    return text + "]";
}

}  // namespace KestoSubmodules::KestoCommon::General::Scripts
