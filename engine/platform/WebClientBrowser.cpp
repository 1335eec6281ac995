// The browser's twin of WebClient.cpp: the same GET requests through the page's fetch, which answers between
// frames on the main thread. The answers wait in the page until Poll takes them, so callbacks still run only in
// Poll. An address the browser may not read (a server without CORS headers, a file:// address) is a failed
// connection, and its caller takes its fallback as for any failed download. The page cannot be blocked, so
// WaitForPending only tells whether every answer is in (WebService holds the next frame instead). Built for the
// web only, in place of WebClient.cpp.
#include "engine/platform/WebClient.h"

#include "engine/platform/ReservedHost.h"

#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

// clang-format off
// An answer the program already has (a reserved host) waits in the page as a fetched one does.
EM_JS(void, hh_fetch_answered, (double id, int failure, const char* error), {
    const web = Module.hhWeb || (Module.hhWeb = { answers: new Map(), aborts: new Map() });
    web.answers.set(id, { failure: failure, status: 0, bytes: new Uint8Array(0), error: UTF8ToString(error) });
});

EM_JS(void, hh_fetch_start, (double id, const char* url, double totalTimeoutMs, double maxBytes), {
    const web = Module.hhWeb || (Module.hhWeb = { answers: new Map(), aborts: new Map() });
    const address = UTF8ToString(url);
    const abort = new AbortController();
    web.aborts.set(id, abort);
    let timedOut = false;
    const timer = totalTimeoutMs > 0 ? setTimeout(() => { timedOut = true; abort.abort(); }, totalTimeoutMs) : 0;
    const answer = (failure, status, bytes, error) => {
        if (timer) clearTimeout(timer);
        web.aborts.delete(id);
        web.answers.set(id, { failure: failure, status: status, bytes: bytes, error: error });
    };
    // Failure kinds as WebFailure numbers them: 1 Connection, 2 Protocol, 3 Timeout, 4 TooLarge, 5 Cancelled.
    fetch(address, { method: "GET", signal: abort.signal, credentials: "omit", redirect: "follow" })
        .then(response => {
            const length = Number(response.headers.get("Content-Length") || 0);
            if (length > maxBytes) {
                abort.abort();
                answer(4, response.status, new Uint8Array(0), "the answer is larger than " + maxBytes + " bytes");
                return;
            }
            return response.arrayBuffer().then(buffer => {
                const bytes = new Uint8Array(buffer);
                if (bytes.length > maxBytes)
                    answer(4, response.status, new Uint8Array(0), "the answer is larger than " + maxBytes + " bytes");
                else if (!response.ok) answer(2, response.status, bytes, "HTTP status " + response.status);
                else answer(0, response.status, bytes, "");
            });
        })
        .catch(error => {
            if (web.answers.has(id)) return;
            if (timedOut) answer(3, 0, new Uint8Array(0), "the request timed out");
            else if (abort.signal.aborted) answer(5, 0, new Uint8Array(0), "cancelled");
            // The browser gives no reason for a refused cross-origin read: it looks like no connection at all.
            else answer(1, 0, new Uint8Array(0), "the browser could not fetch " + address + " (" + error + ")");
        });
});

EM_JS(void, hh_fetch_cancel, (double id), {
    const web = Module.hhWeb;
    const abort = web && web.aborts.get(id);
    if (abort) abort.abort();
});

// -1 while the answer is not in; else its failure kind, with its status, body length and error length.
EM_JS(int, hh_fetch_state, (double id, int* status, int* bodyLength, int* errorLength), {
    const a = Module.hhWeb && Module.hhWeb.answers.get(id);
    if (!a) return -1;
    HEAP32[status >> 2] = a.status;
    HEAP32[bodyLength >> 2] = a.bytes.length;
    HEAP32[errorLength >> 2] = lengthBytesUTF8(a.error);
    return a.failure;
});

EM_JS(void, hh_fetch_take, (double id, char* body, char* error, int errorCapacity), {
    const web = Module.hhWeb;
    const a = web.answers.get(id);
    web.answers.delete(id);
    HEAPU8.set(a.bytes, body);
    stringToUTF8(a.error, error, errorCapacity);
});
// clang-format on

namespace engine {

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

// Only what a cancel needs to reach: the page holds the transfers themselves.
struct WebClient::Shared {
    bool open = true;
};

struct WebClient::Transfers {};

WebClient::WebClient() : shared(std::make_shared<Shared>()) {}

WebClient::~WebClient() {
    shared->open = false;
    for (auto& [id, entry] : pending) {
        hh_fetch_cancel(static_cast<double>(id));
        entry.request->done = true;
        entry.request->failure = WebFailure::Cancelled;
        entry.request->error = "the web client shut down";
    }
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, Callback onDone, WebRequestOptions options) {
    const std::uint64_t id = nextId++;
    auto request = std::make_shared<WebRequest>(id, url);
    request->client = shared;
    pending.emplace(id, Pending{request, std::move(onDone)});
    // The page has no separate connect time-out: the whole transfer's limit covers it, or the connect limit when
    // the transfer has none.
    if (const std::string host = ReservedInvalidHost(url); !host.empty()) {
        hh_fetch_answered(static_cast<double>(id), static_cast<int>(WebFailure::Connection),
                          ReservedHostError(host).c_str());
        return request;
    }
    const double limit = options.totalTimeoutSeconds > 0 ? options.totalTimeoutSeconds : options.connectTimeoutSeconds;
    hh_fetch_start(static_cast<double>(id), url.c_str(), limit * 1000.0, static_cast<double>(options.maxBodyBytes));
    return request;
}

void WebRequest::Cancel() {
    if (done || cancelRequested) return;
    cancelRequested = true;
    const auto state = std::static_pointer_cast<WebClient::Shared>(client.lock());
    if (state && state->open) hh_fetch_cancel(static_cast<double>(id));
}

bool WebClient::WaitForPending(double) {
    for (const auto& [id, entry] : pending) {
        int status = 0, bodyLength = 0, errorLength = 0;
        if (hh_fetch_state(static_cast<double>(id), &status, &bodyLength, &errorLength) < 0) return false;
    }
    return true;
}

int WebClient::Poll() {
    // The answers in, in the order their requests were started (the page finishes them in any order), taken before
    // any callback runs: a callback may start the next request.
    std::vector<std::uint64_t> ready;
    for (const auto& [id, entry] : pending) {
        int status = 0, bodyLength = 0, errorLength = 0;
        if (hh_fetch_state(static_cast<double>(id), &status, &bodyLength, &errorLength) >= 0) ready.push_back(id);
    }
    std::sort(ready.begin(), ready.end());
    int completed = 0;
    for (const std::uint64_t id : ready) {
        const double key = static_cast<double>(id);
        int status = 0, bodyLength = 0, errorLength = 0;
        const int failure = hh_fetch_state(key, &status, &bodyLength, &errorLength);
        std::string body(static_cast<size_t>(bodyLength), '\0');
        std::string error(static_cast<size_t>(errorLength) + 1, '\0');
        hh_fetch_take(key, body.data(), error.data(), errorLength + 1);
        error.resize(static_cast<size_t>(errorLength));

        const auto it = pending.find(id);
        Pending entry = std::move(it->second);
        pending.erase(it);
        WebRequest& request = *entry.request;
        request.done = true;
        if (request.cancelRequested) {
            // A cancel wins even over an answer that arrived in the meantime.
            request.failure = WebFailure::Cancelled;
            request.error = "cancelled";
        } else {
            request.failure = static_cast<WebFailure>(failure);
            request.status = status;
            request.body = std::move(body);
            request.error = std::move(error);
        }
        ++completed;
        if (entry.onDone) entry.onDone(request);
    }
    return completed;
}

void WebClient::RunWorker() {}

}  // namespace engine
