#include "engine/platform/WebPage.h"

#include "engine/log/Log.h"

namespace engine {

namespace {
WebPage* current = nullptr;
}  // namespace

#ifdef __EMSCRIPTEN__
void CallBrowserPage(std::string_view name);  // WebPageBrowser.cpp
#endif

WebPage::WebPage() : previous(current) { current = this; }

WebPage::~WebPage() {
    if (current == this) current = previous;
}

WebPage* WebPage::Current() { return current; }

bool WebPage::InBrowser() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

void WebPage::Call(std::string_view name) {
#ifdef __EMSCRIPTEN__
    if (!standIn) {
        CallBrowserPage(name);
        return;
    }
#endif
    if (standIn) standIn(name);
}

void WebPage::Post(PageCall call) {
    const std::lock_guard lock(inboxMutex);
    if (inbox.size() >= INBOX_LIMIT) {
        Log::Info("WebPage: more than {} page calls wait; \"{}\" is dropped", INBOX_LIMIT, call.method);
        return;
    }
    inbox.push_back(std::move(call));
}

void WebPage::Deliver() {
    if (!receiver) return;
    std::deque<PageCall> due;
    {
        const std::lock_guard lock(inboxMutex);
        due.swap(inbox);
    }
    // A receiver may make the page answer at once: those answers wait for the next delivery.
    for (const PageCall& call : due) receiver(call);
}

}  // namespace engine
