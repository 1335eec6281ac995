/*
 * Runs GET requests through one curl multi handle and returns their outcomes on the thread that
 * calls Poll. Get records a request in `pending` and queues a Job; a Transfers turn takes it,
 * drives it and pushes a Result, which Poll matches to its request by id. Only Shared crosses
 * between the threads, under its mutex. `pending` has no lock, so Get, Poll and WaitForPending
 * must stay on one thread. Each queued request yields one Result while the client lives, which is
 * what lets WaitForPending simply compare counts.
 */
#include "engine/platform/WebClient.h"

#include "engine/platform/Curl.h"
#include "engine/platform/ReservedHost.h"
#include "engine/platform/Threads.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct EasyCleanup {
    void operator()(CURL* easy) const { Curl::Get()->easy_cleanup(easy); }  // only made once curl is loaded
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;

// Rounds to the nearest millisecond: 2.5 gives 2500, while 0.0004 gives 0. Curl reads 0 as no
// limit for the whole transfer and as its own default for connecting.
long Milliseconds(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000.0 + 0.5) : 0; }

// The size check comes first because a transfer aborted by CollectBody ends with curl's write
// error, which the default case would report as Protocol. A 404 arrives as CURLE_OK and becomes
// Protocol; a file read has status 0 and passes as None.
WebFailure Classify(CURLcode code, bool tooLarge, long status) {
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) return WebFailure::TooLarge;
    switch (code) {
        case CURLE_OK:
            return status >= 400 ? WebFailure::Protocol : WebFailure::None;
        case CURLE_OPERATION_TIMEDOUT:
            return WebFailure::Timeout;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_FILE_COULDNT_READ_FILE:
            return WebFailure::Connection;
        case CURLE_ABORTED_BY_CALLBACK:
            return WebFailure::Cancelled;
        default:
            return WebFailure::Protocol;
    }
}

}  // namespace

std::string_view WebFailureName(WebFailure failure) {
    switch (failure) {
        case WebFailure::None: return "None";
        case WebFailure::Connection: return "Connection";
        case WebFailure::Protocol: return "Protocol";
        case WebFailure::Timeout: return "Timeout";
        case WebFailure::TooLarge: return "TooLarge";
        case WebFailure::Cancelled: return "Cancelled";
    }
    return "Unknown";
}

// Curl keeps raw pointers to the job and its errorText, so a job must stay at one heap address
// while its transfer runs. Moving the unique_ptr that owns it is fine.
struct WebClient::Job {
    std::uint64_t id = 0;
    std::string url;
    WebRequestOptions options;
    EasyHandle easy;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

struct WebClient::Result {
    std::uint64_t id = 0;
    WebFailure failure = WebFailure::None;
    long status = 0;
    std::string body;
    std::string error;
};

struct WebClient::Shared {
    std::mutex mutex;
    std::vector<std::unique_ptr<Job>> incoming;  // started on the main thread, not yet taken by the worker
    std::vector<std::uint64_t> cancels;          // cancels for jobs the worker holds
    std::vector<Result> finished;               // waiting for the main thread's Poll
    std::condition_variable resultArrived;       // signalled with each push to `finished`
    std::condition_variable work;                // wakes the worker while it has no transfer under way
    bool stopping = false;
    CURLM* multi = nullptr;  // made by the worker with its first transfer; curl_multi_wakeup on it is safe from any thread

    // Runs when the last owner lets go, after the Transfers has detached its easy handles: curl
    // wants them removed before the multi handle is cleaned up.
    ~Shared() {
        if (multi) Curl::Get()->multi_cleanup(multi);
    }
    // Covers both ways the worker sleeps: on `work` before there is a multi handle, in multi_poll
    // afterwards. It takes the mutex itself, so callers must have released it first. A wake-up
    // sent just before multi_poll is not lost; that poll then returns at once.
    void Wake() {
        std::lock_guard lock(mutex);
        work.notify_all();
        if (multi) Curl::Get()->multi_wakeup(multi);
    }
};

// The transfers under way, as curl drives them: made by the worker thread, or by the main thread itself in a build
// without threads, where each Poll is one turn and WaitForPending turns until the answers are in.
struct WebClient::Transfers {
    explicit Transfers(Shared& shared) : shared(shared) {}
    // Detaches every transfer while its easy handle is still alive; the jobs, and their handles
    // with them, are destroyed with `active` after this body. With no transfers, `curl` may still
    // be null and is not touched.
    ~Transfers() {
        for (auto& [id, job] : active) curl->multi_remove_handle(multi, job->easy.get());
    }

    // Whether a turn has anything to do: without a multi handle there is nothing to wait on but new work.
    bool Started() const { return multi != nullptr; }

    // Takes the new requests and cancels, lets curl move every transfer on, hands the finished ones over, then
    // waits up to `waitMilliseconds` for the sockets (or a wake-up).
    void Turn(int waitMilliseconds) {
        std::vector<std::unique_ptr<Job>> fresh;
        std::vector<std::uint64_t> cancels;
        {
            // Both queues are emptied under one lock and worked on outside it, because Finish
            // takes the same mutex.
            std::lock_guard lock(shared.mutex);
            fresh.swap(shared.incoming);
            cancels.swap(shared.cancels);
        }
        // New jobs start before cancels are looked up, so a request taken in this same turn can
        // already be found in `active`.
        for (auto& job : fresh) Start(std::move(job));

        for (const std::uint64_t id : cancels) {
            const auto it = active.find(id);
            if (it == active.end()) continue;  // already finished; Poll turns it into a cancel
            curl->multi_remove_handle(multi, it->second->easy.get());
            // The result is pushed before the job is erased; erasing it then frees the easy
            // handle, which has just been detached.
            Finish(Result{id, WebFailure::Cancelled, 0, {}, "cancelled"});
            active.erase(it);
        }

        if (!multi) return;  // nothing was ever handed to curl
        int running = 0;
        curl->multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl->multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            Job* job = nullptr;
            // Gets back the job pointer that Start stored with CURLOPT_PRIVATE.
            curl->easy_getinfo(easy, CURLINFO_PRIVATE, &job);
            long status = 0;
            curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            curl->multi_remove_handle(multi, easy);  // the message is gone after this

            Result result{job->id, Classify(code, job->tooLarge, status), status, {}, {}};
            if (result.failure == WebFailure::TooLarge) {
                result.error = "the answer is larger than " + std::to_string(job->options.maxBodyBytes) + " bytes";
            } else if (code != CURLE_OK) {
                // The error buffer holds the more specific text when curl wrote one; otherwise the
                // general text for the code is used.
                result.error = job->errorText[0] ? job->errorText : curl->easy_strerror(code);
            } else if (status >= 400) {
                result.error = "HTTP status " + std::to_string(status);
            }
            // An HTTP error answer keeps its body, since curl itself succeeded; a transfer that
            // broke off or grew too large delivers none of its partial data.
            if (code == CURLE_OK) result.body = std::move(job->body);
            Finish(std::move(result));
            active.erase(job->id);
        }

        // Sleeps without holding the mutex, so other threads can queue work and wake this call
        // early. Poll passes 0 and never sleeps here.
        if (waitMilliseconds > 0) curl->multi_poll(multi, nullptr, 0, waitMilliseconds, nullptr);
    }

private:
    void Finish(Result result) {
        std::lock_guard lock(shared.mutex);
        shared.finished.push_back(std::move(result));
        shared.resultArrived.notify_all();
    }

    // Either puts the job in `active` or finishes it at once with a Connection failure, so that a
    // request which cannot start still gets its Result. On the early returns the job dies here,
    // along with any easy handle it had.
    void Start(std::unique_ptr<Job> job) {
        // Reserved hosts are answered before curl is loaded, so they need neither the library nor
        // the network.
        if (const std::string host = ReservedInvalidHost(job->url); !host.empty()) {
            Finish(Result{job->id, WebFailure::Connection, 0, {}, ReservedHostError(host)});
            return;
        }
        if (!multi) {
            std::string why;
            curl = Curl::Get(&why);
            CURLM* made = curl ? curl->multi_init() : nullptr;
            if (!made) {
                // `multi` stays null after a failure, so the next job tries to load and set up
                // again.
                Finish(Result{job->id, WebFailure::Connection, 0, {}, "cannot start the web library: " + (curl ? "no multi handle" : why)});
                return;
            }
            // Other threads read shared.multi in Wake, so it is published under the lock. The copy
            // in `multi` is for this thread, which reads it without locking.
            std::lock_guard lock(shared.mutex);
            multi = shared.multi = made;
        }
        job->easy.reset(curl->easy_init());
        CURL* e = job->easy.get();
        if (!e) {
            Finish(Result{job->id, WebFailure::Connection, 0, {}, "could not start a transfer"});
            return;
        }
        curl->easy_setopt(e, CURLOPT_URL, job->url.c_str());
        curl->easy_setopt(e, CURLOPT_HTTPGET, 1L);
        curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");  // a server never redirects to a file
        curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl->easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps curl from using signals for time-outs, which is unsuitable in a program with
        // several threads.
        curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(job->options.connectTimeoutSeconds));
        curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(job->options.totalTimeoutSeconds));
        // Lets curl refuse early when the size is announced; CollectBody enforces the same limit
        // on the bytes that really arrive.
        curl->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->options.maxBodyBytes));
        curl->easy_setopt(e, CURLOPT_USERAGENT, "HollowHouse");
        curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, CollectBody);
        curl->easy_setopt(e, CURLOPT_WRITEDATA, job.get());
        curl->easy_setopt(e, CURLOPT_ERRORBUFFER, job->errorText);
        curl->easy_setopt(e, CURLOPT_PRIVATE, job.get());
        if (curl->multi_add_handle(multi, e) != CURLM_OK) {
            Finish(Result{job->id, WebFailure::Connection, 0, {}, "could not start a transfer"});
            return;
        }
        // Copied out first because the job is moved away in the next call.
        const std::uint64_t id = job->id;
        active.emplace(id, std::move(job));
    }

    static std::size_t CollectBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* job = static_cast<Job*>(user);
        const std::size_t n = size * count;
        // A body may fill the limit exactly: with a limit of 1000 and 900 bytes held, 100 more are
        // accepted and 101 abort the transfer.
        if (job->body.size() + n > job->options.maxBodyBytes) {
            job->tooLarge = true;
            return std::size_t{0};  // anything but n aborts the transfer
        }
        job->body.append(data, n);
        return n;
    }

    Shared& shared;
    const Curl* curl = nullptr;  // loaded with the first transfer that needs it
    CURLM* multi = nullptr;
    std::unordered_map<std::uint64_t, std::unique_ptr<Job>> active;
};

WebClient::WebClient() : shared(std::make_shared<Shared>()) {
    if constexpr (Threads::ON) worker = std::thread([this] { RunWorker(); });
    else here = std::make_unique<Transfers>(*shared);
}

// The flag is set before the wake-up so that the woken worker sees it. Only after the join, or
// after `here` is gone, is nothing driving transfers any more, and the requests still pending can
// be marked.
WebClient::~WebClient() {
    {
        std::lock_guard lock(shared->mutex);
        shared->stopping = true;
    }
    shared->Wake();
    if (worker.joinable()) worker.join();
    here.reset();
    for (auto& [id, entry] : pending) {
        entry.request->done = true;
        entry.request->failure = WebFailure::Cancelled;
        entry.request->error = "the web client shut down";
    }
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, Callback onDone, WebRequestOptions options) {
    const std::uint64_t id = nextId++;
    auto request = std::make_shared<WebRequest>(id, url);
    request->client = shared;
    // Registered before the job is queued, so the request is already known when its result comes
    // in.
    pending.emplace(id, Pending{request, std::move(onDone)});

    auto job = std::make_unique<Job>();
    job->id = id;
    job->url = std::move(url);
    job->options = options;
    {
        std::lock_guard lock(shared->mutex);
        shared->incoming.push_back(std::move(job));
    }
    shared->Wake();
    return request;
}

// Only asks for the cancel; `done` is set by a later Poll, which also runs the callback. Calling
// it again, or after completion, does nothing, and neither does the queue part once the client is
// gone.
void WebRequest::Cancel() {
    if (done || cancelRequested) return;
    cancelRequested = true;
    const auto state = std::static_pointer_cast<WebClient::Shared>(client.lock());
    if (!state) return;
    {
        std::lock_guard lock(state->mutex);
        auto& incoming = state->incoming;
        const auto it = std::find_if(incoming.begin(), incoming.end(), [&](const auto& j) { return j->id == id; });
        if (it != incoming.end()) {
            incoming.erase(it);
            // A job removed from the queue never reaches a turn, so its Result is made here;
            // without it the request would stay pending.
            state->finished.push_back(WebClient::Result{id, WebFailure::Cancelled, 0, {}, "cancelled"});
            state->resultArrived.notify_all();
            return;
        }
        state->cancels.push_back(id);
    }
    state->Wake();
}

// Compares counts: with 3 requests pending and 2 results waiting it keeps waiting, and with none
// pending it returns true at once. Nothing is handed over here, so a Poll must follow.
bool WebClient::WaitForPending(double maxSeconds) {
    if (here) {
        // No thread to wait for: the transfers are moved on here until every answer is in or the time is up.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        for (;;) {
            {
                std::lock_guard lock(shared->mutex);
                if (shared->finished.size() >= pending.size()) return true;
            }
            if (std::chrono::steady_clock::now() >= until) return false;
            here->Turn(WAIT_TURN_MILLISECONDS);
        }
    }
    std::unique_lock lock(shared->mutex);
    return shared->resultArrived.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                                          [&] { return shared->finished.size() >= pending.size(); });
}

int WebClient::Poll() {
    if (here) here->Turn(0);
    std::vector<Result> results;
    {
        std::lock_guard lock(shared->mutex);
        // Taken out in one swap so that callbacks run without the mutex and may call Get or
        // Cancel. Results that arrive meanwhile wait for the next Poll.
        results.swap(shared->finished);
    }
    int completed = 0;
    for (Result& result : results) {
        const auto it = pending.find(result.id);
        if (it == pending.end()) continue;
        // The entry leaves the map before its callback runs, because a Get in the callback may
        // insert and rehash. The local entry keeps the request alive until the callback returns.
        Pending entry = std::move(it->second);
        pending.erase(it);
        WebRequest& request = *entry.request;
        request.done = true;
        if (request.cancelRequested) {
            // A cancel wins even over an answer that arrived in the meantime.
            request.failure = WebFailure::Cancelled;
            request.error = "cancelled";
        } else {
            request.failure = result.failure;
            request.status = result.status;
            request.body = std::move(result.body);
            request.error = std::move(result.error);
        }
        ++completed;
        if (entry.onDone) entry.onDone(request);
    }
    return completed;
}

// The Transfers lives on this thread's stack, so its handles are detached here before the
// destructor's join returns. `stopping` is checked before each turn, and jobs still queued at that
// point are dropped.
void WebClient::RunWorker() {
    Transfers transfers(*shared);
    while (true) {
        {
            std::unique_lock lock(shared->mutex);
            // Until the first transfer, there is no multi handle to sleep on.
            if (!transfers.Started())
                shared->work.wait(lock, [&] { return shared->stopping || !shared->incoming.empty() || !shared->cancels.empty(); });
            if (shared->stopping) break;
        }
        // The second is only an upper bound on the sleep, since Wake ends it early. Once a multi
        // handle exists, an idle worker also sleeps here instead of on `work`.
        transfers.Turn(1000);
    }
}

}  // namespace engine
