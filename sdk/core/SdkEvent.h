#pragma once
// An outside SDK's event: handlers are added on the game's thread and raised on the SDK's worker thread, so the list
// is guarded; a raise calls a copy of the list outside the lock, so a handler may add or remove handlers.
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace sdk {

template <typename... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;  // 0 is never handed out

    Token Add(Handler handler) {
        if (!handler) return 0;
        std::lock_guard lock(mutex);
        handlers.emplace_back(++lastToken, std::move(handler));
        return lastToken;
    }
    // Harmless for a token already removed (or 0).
    void Remove(Token token) {
        std::lock_guard lock(mutex);
        std::erase_if(handlers, [token](const auto& h) { return h.first == token; });
    }
    void Clear() {
        std::lock_guard lock(mutex);
        handlers.clear();
    }
    void Invoke(Args... args) const {
        std::vector<std::pair<Token, Handler>> snapshot;
        {
            std::lock_guard lock(mutex);
            snapshot = handlers;
        }
        for (const auto& h : snapshot) h.second(args...);
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex);
        return handlers.size();
    }

private:
    mutable std::mutex mutex;
    std::vector<std::pair<Token, Handler>> handlers;
    Token lastToken = 0;
};

}  // namespace sdk
