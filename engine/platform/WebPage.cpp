#include "engine/platform/WebPage.h"

#include "engine/log/Log.h"

namespace engine {

namespace {

// The running page, and the calls that came before there was one; guarded together, so a call is either in the
// early inbox or in a page's.
std::mutex currentMutex;
WebPage* current = nullptr;
std::deque<PageCall> early;

}  // namespace

#ifdef __EMSCRIPTEN__
void CallBrowserPage(std::string_view name);  // WebPageBrowser.cpp
#endif

WebPage::WebPage() {
    const std::lock_guard lock(currentMutex);
    previous = current;
    current = this;
    inbox.swap(early);
}

WebPage::~WebPage() {
    const std::lock_guard lock(currentMutex);
    if (current == this) current = previous;
}

WebPage* WebPage::Current() {
    const std::lock_guard lock(currentMutex);
    return current;
}

void WebPage::PostToCurrent(PageCall call) {
    const std::lock_guard lock(currentMutex);
    if (current) {
        current->Post(std::move(call));
        return;
    }
    if (early.size() >= INBOX_LIMIT) {
        Log::Info("WebPage: more than {} page calls wait; \"{}\" is dropped", INBOX_LIMIT, call.method);
        return;
    }
    early.push_back(std::move(call));
}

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
    for (const PageCall& call : due)
        if (!(call.fromBrowser && standIn)) receiver(call);
}

}  // namespace engine
