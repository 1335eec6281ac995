#pragma once
// The web page the game is embedded in, where there is one. The game calls page functions by name, with no
// arguments; the page calls methods of the game by name, with at most one text. Page calls wait in an inbox (any
// thread may post) and reach the receiver on the main thread at the end of a frame, in the order they came; calls
// that come before there is a receiver wait for it. In a browser the functions are the page's own (web/bridge.js
// dispatches them); a native run has no page, so a call does nothing unless a stand-in page is installed.
#include "engine/Engine.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One call of the page: the method's name and its text (none when the page gave no argument).
struct PageCall {
    std::string method;
    std::optional<std::string> text;
    bool fromBrowser = false;  // made by the browser's page (not a stand-in's)
};

class WebPage : public EngineService {
public:
    // Calls beyond this many waiting in the inbox are dropped, one line each: a page that floods the game.
    static constexpr std::size_t INBOX_LIMIT = 256;

    using Function = std::function<void(std::string_view name)>;
    using Receiver = std::function<void(const PageCall& call)>;

    WebPage();
    ~WebPage() override;
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // The page of the running game; null before the program made one.
    static WebPage* Current();
    // A browser build talks to its real page.
    static bool InBrowser();

    // Calls the page function `name`. Natively: the stand-in page, or nothing.
    void Call(std::string_view name);
    // The native stand-in of the page (the sandbox's, a test's); empty: none.
    void SetStandIn(Function standIn) { this->standIn = std::move(standIn); }
    bool HasStandIn() const { return static_cast<bool>(standIn); }

    // A call from the page (any thread).
    void Post(PageCall call);
    // A call from the page to the running game's page (any thread); one that comes before the program has made
    // the page (a browser's page may answer before the game's main has run) waits for the page made next.
    static void PostToCurrent(PageCall call);
    // Who hears the page's calls (the command bridge); empty: calls wait.
    void SetReceiver(Receiver receiver) { this->receiver = std::move(receiver); }
    // Hands every waiting call to the receiver (main thread). Where a stand-in is the page (a headless run in the
    // browser), the browser page's own calls are dropped unheard: they come on real timers and the run's clock is
    // its own.
    void Deliver();

    void OnFrameEnd(double) override { Deliver(); }

private:
    Function standIn;
    Receiver receiver;
    std::mutex inboxMutex;
    std::deque<PageCall> inbox;
    WebPage* previous = nullptr;
};

}  // namespace engine
