#pragma once
// One web GET as the main thread sees it: a handle that becomes done during WebClient::Poll, with the answer's
// status, body and failure kind.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

enum class WebFailure {
    None,        // the transfer completed with a success status (or a local file was read)
    Connection,  // no connection: refused, unreachable, TLS failure, missing local file, no answer at all
    Protocol,    // an answer that is not a success: HTTP error status, bad reply, unsupported or refused address
    Timeout,     // the connect or total time-out ran out
    TooLarge,    // the body went over the request's size limit
    Cancelled,   // cancelled by its owner, or the client shut down first
};

std::string_view WebFailureName(WebFailure failure);

struct WebRequestOptions {
    double connectTimeoutSeconds = 10;         // seconds of real time until the connection must stand
    double totalTimeoutSeconds = 30;           // seconds of real time for the whole transfer; 0 = no limit
    std::size_t maxBodyBytes = 16 * 1024 * 1024;  // bytes of body accepted; more fails the request as TooLarge
};

class WebRequest {
public:
    WebRequest(std::uint64_t id, std::string url) : id(id), url(std::move(url)) {}

    const std::string& Url() const { return url; }
    // Becomes true in WebClient::Poll, on the main thread, just before the completion callback runs.
    bool IsDone() const { return done; }
    bool Succeeded() const { return done && failure == WebFailure::None; }
    WebFailure Failure() const { return failure; }
    // The HTTP status of the last answer; 0 for local files and when no answer came.
    long Status() const { return status; }
    // The body as received (also for error statuses); empty on other failures.
    const std::string& Text() const { return body; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
    }
    // Why it failed, for the log; empty on success.
    const std::string& Error() const { return error; }

    // Stops the transfer; the request then ends as Cancelled at the next Poll (its callback still runs).
    void Cancel();

private:
    friend class WebClient;

    std::uint64_t id;
    std::string url;
    bool done = false;
    bool cancelRequested = false;
    WebFailure failure = WebFailure::None;
    long status = 0;
    std::string body;
    std::string error;
    std::weak_ptr<void> client;  // the client's shared state, to hand a cancel to its worker
};

}  // namespace engine
