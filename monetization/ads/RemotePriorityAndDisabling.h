#pragma once
// Which real ad networks this run uses, and in which order: the maker's configuration server answers a priority
// document per app and store; the last good download is kept in the data folder and a copy ships with the game,
// so a failed or unreadable download falls back to the saved copy, then to the shipped one. Networks the document
// does not name are switched off for the run. Main thread only: the download is awaited frame by frame in a timed
// sequence, and the callbacks run inside it.
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "monetization/ads/IAdsImplementation.h"
#include "monetization/ads/InfoFile.h"

#include <cstddef>
#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <vector>

namespace KestoSubmodules::KestoCommon::General::Scripts {

class RemotePriorityAndDisabling {
public:
    using Implementations = std::vector<IAdsImplementation*>;

    static constexpr double TIMEOUT = 1.0;                // seconds of game time after which onTimeOut runs
    static constexpr const char* LOG_NAME = "RemotePriority";
    static constexpr std::size_t MAX_BODY_BYTES = 64 * 1024;   // a larger answer is a failed download
    static constexpr double DOWNLOAD_TIME_LIMIT = 20;     // seconds of real time for the whole transfer
    static constexpr const char* STORE_FILE_NAME = "RemotePriority.json";

    // The shared instance, made on first use.
    static RemotePriorityAndDisabling& Inst();

    // "RemotePriority/remotePriority_<store alias>": the shipped document, a resource path without extension.
    std::string ResourcesFilePath() const;
    // The data folder + "/RemotePriority.json": the saved copy of the last good download.
    std::string StoreFilePath() const;

    // Downloads the document and splits `all` into `used` (sorted by the document) and `removed`. `onTimeOut` runs
    // at most once, when the download has taken longer than TIMEOUT (it goes on); `onFinish` runs once the outcome is
    // known, after `used` and `removed` are filled (or left as they were when no document could be had). The
    // download runs on `sequenceRunner` and ends with it; `used` and `removed` must outlive it.
    void Process(const Implementations& all, Implementations& used, Implementations& removed,
                 engine::Component& sequenceRunner, std::function<void()> onTimeOut, std::function<void()> onFinish);

    // Appends the candidates the document names to `used`, in the document's order, and the rest to `removed`.
    void RemoveUnusedAndSort(const Implementations& all, Implementations& used, Implementations& removed,
                             const InfoFile& infoFile);

    // A document is an object whose `ads_priority` is an array of strings; anything else gives false and an empty
    // result.
    static bool TryParse(std::string_view json, InfoFile& infoFile);
    bool LoadFromResources(InfoFile& infoFile);
    bool LoadFromFile(InfoFile& infoFile);
    // Replaces the saved copy atomically (a killed program leaves the old copy or the new one, never half of one),
    // on a thread of its own so that the disk flush never holds up a frame (without threads: at once, on the main
    // thread). The future gives why it failed, or "".
    std::future<std::string> SaveToFile(std::string json);

    void DebugLog(std::string_view text);
    void DebugLogError(std::string_view text);

    // "<description> (<count>) [a, b, ]".
    static std::string ListText(std::string_view description, const std::vector<std::string>& items);

private:
    engine::Sequence Download(std::string link, Implementations all, Implementations* used, Implementations* removed,
                              std::function<void()> onTimeOut, std::function<void()> onFinish);
    void Complete(bool success, InfoFile infoFile, const Implementations& all, Implementations& used,
                  Implementations& removed, const std::function<void()>& onFinish);
};

}  // namespace KestoSubmodules::KestoCommon::General::Scripts
