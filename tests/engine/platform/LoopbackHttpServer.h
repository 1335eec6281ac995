/*
 * Listens on a loopback port the kernel picks, so tests can talk to a real socket without agreeing
 * on a port number. One thread polls the listener and starts another for each accepted connection,
 * which reads a request head, asks the handler for an answer and then sends it, holds it or closes
 * at once. The threads share an atomic stop flag with the destructor, which sets it and then joins
 * the acceptor before the connection threads.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests: each connection is answered by a handler on its own thread.
// Everything stops when the server goes away; a held answer waits at most a few seconds.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

struct HttpAnswer {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;  // extra "Name: value" lines
    bool sendLength = true;            // false: the body ends when the connection closes
    bool hold = false;                 // never answer; close only when the server stops
    bool closeAtOnce = false;          // close without a single byte
};

class LoopbackHttpServer {
public:
    using Handler = std::function<HttpAnswer(const std::string& path)>;

    // The handler runs on the connection threads, possibly several at once, so state it captures
    // must stand concurrent use.
    explicit LoopbackHttpServer(Handler handler_) : handler(std::move(handler_)) {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;  // any free port
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 64);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        // Port 0 let bind choose, so the number has to be read back with getsockname; it arrives
        // in network byte order.
        port = ntohs(address.sin_port);
        // Started last, because the loop uses the listener at once.
        acceptor = std::thread([this] { AcceptLoop(); });
    }

    ~LoopbackHttpServer() {
        // Once the acceptor is joined, nothing can add to connections, so the loop below joins
        // them all. Serve does not take the mutex, so holding it here cannot block a thread being
        // joined.
        stopping = true;
        acceptor.join();
        std::lock_guard lock(mutex);
        for (auto& t : connections) t.join();
        ::close(listener);
    }

    int Port() const { return port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    int RequestCount() const { return requests.load(); }

private:
    void AcceptLoop() {
        while (!stopping) {
            pollfd p{listener, POLLIN, 0};
            // The 20 ms limit bounds how long the loop can miss the stop flag.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            std::lock_guard lock(mutex);
            connections.emplace_back([this, fd] { Serve(fd); });
        }
    }

    void Serve(int fd) {
        std::string request;
        char buffer[4096];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline &&
               !stopping) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // Counts connections served, including one that closed or timed out before its blank line.
        ++requests;
        const auto firstSpace = request.find(' ');
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4:
        // "/a". A request without two spaces gets "/".
        const auto secondSpace = request.find(' ', firstSpace + 1);
        const std::string path = firstSpace == std::string::npos || secondSpace == std::string::npos
                                     ? std::string("/")
                                     : request.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        const HttpAnswer answer = handler(path);
        if (answer.hold) {
            const auto holdUntil = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!stopping && std::chrono::steady_clock::now() < holdUntil)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } else if (!answer.closeAtOnce) {
            std::string out = "HTTP/1.1 " + std::to_string(answer.status) + " Answer\r\nConnection: close\r\n";
            if (answer.sendLength) out += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
            for (const auto& h : answer.headers) out += h + "\r\n";
            out += "\r\n" + answer.body;
            std::string_view rest = out;
            // send may take just part of the text, so the rest is offered again. MSG_NOSIGNAL
            // makes a departed client an error return instead of a SIGPIPE that would end the test
            // process.
            while (!rest.empty()) {
                const ssize_t n = ::send(fd, rest.data(), rest.size(), MSG_NOSIGNAL);
                if (n <= 0) break;
                rest.remove_prefix(static_cast<std::size_t>(n));
            }
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    Handler handler;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> requests{0};
    std::mutex mutex;
    std::vector<std::thread> connections;
    std::thread acceptor;
};

}  // namespace engine::testing
