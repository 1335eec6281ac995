#pragma once
// A multicast event: handlers are added and removed by the token Add returns, and run in the order they were added.
// A handler may add or remove handlers (itself included) while the event runs: one removed meanwhile is not called,
// one added runs from the next Invoke. Main-thread use only.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;  // 0 is never handed out

    Token Add(Handler handler) {
        if (!handler) return 0;
        handlers.emplace_back(++lastToken, std::move(handler));
        return lastToken;
    }
    // Harmless for a token already removed (or 0).
    void Remove(Token token) {
        std::erase_if(handlers, [token](const auto& h) { return h.first == token; });
    }
    void Invoke(Args... args) const {
        const auto snapshot = handlers;
        for (const auto& [token, handler] : snapshot)
            if (Contains(token)) handler(args...);
    }
    bool Empty() const { return handlers.empty(); }
    std::size_t Count() const { return handlers.size(); }

private:
    bool Contains(Token token) const {
        for (const auto& h : handlers)
            if (h.first == token) return true;
        return false;
    }

    std::vector<std::pair<Token, Handler>> handlers;
    Token lastToken = 0;
};

}  // namespace engine
