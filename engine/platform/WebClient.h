#pragma once
// Web GET requests on libcurl, run on one worker thread and handed back to the main thread by polling: Poll(),
// called once per frame, marks finished requests done and runs their completion callbacks on the calling thread.
// Addresses may be http, https (certificates verified) or file:// for local documents; redirects stay on http(s).
// In a build without threads there is no worker: each Poll moves the transfers on, on the calling thread.
#include "engine/platform/WebRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

namespace engine {

class WebClient {
public:
    using Callback = std::function<void(const WebRequest&)>;

    WebClient();
    // Stops the worker; requests still under way end as Cancelled without their callbacks.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts a GET; the returned handle stays valid however long the caller keeps it.
    std::shared_ptr<WebRequest> Get(std::string url, Callback onDone = {}, WebRequestOptions options = {});

    // Hands finished requests to the main thread; returns how many completed in this call.
    int Poll();
    // Blocks until every request started has finished (ready for Poll), or `maxSeconds` of real time have passed;
    // whether they all have.
    bool WaitForPending(double maxSeconds);
    // Requests started and not yet handed back by Poll.
    std::size_t PendingCount() const { return pending.size(); }

private:
    friend class WebRequest;
    struct Shared;  // the queues between the main thread and the worker
    struct Job;     // one transfer as the worker runs it
    struct Result;  // a finished transfer on its way to the main thread
    struct Transfers;  // the transfers under way, on the worker (or, without threads, on the polling thread)
    struct Pending {
        std::shared_ptr<WebRequest> request;
        Callback onDone;
    };

    void RunWorker();

    std::shared_ptr<Shared> shared;
    std::unordered_map<std::uint64_t, Pending> pending;
    std::uint64_t nextId = 1;
    std::thread worker;
    std::unique_ptr<Transfers> here;  // without threads: the transfers, moved on by Poll and WaitForPending
    static constexpr int WAIT_TURN_MILLISECONDS = 10;  // without threads: longest sleep on the sockets per turn
};

}  // namespace engine
