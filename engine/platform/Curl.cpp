#include "engine/platform/Curl.h"

#include "engine/platform/SharedLibrary.h"

#include <atomic>

namespace engine {
namespace {

constexpr const char* LIBRARY = "libcurl.so.4";
std::atomic<bool> loaded{false};

}  // namespace

const Curl* Curl::Get(std::string* error) {
    static std::string why;
    // A function-local static is made once even when several threads ask at the same time, so curl's global
    // set-up, which must not run twice at once, runs once.
    static const Curl* made = []() -> const Curl* {
        SharedLibrary library(LIBRARY);
        loaded = library.Opened();
        static Curl c;
        decltype(&curl_global_init) init = nullptr;
        library.Find("curl_global_init", init)
            .Find("curl_easy_init", c.easy_init)
            .Find("curl_easy_cleanup", c.easy_cleanup)
            .Find("curl_easy_setopt", c.easy_setopt)
            .Find("curl_easy_getinfo", c.easy_getinfo)
            .Find("curl_easy_strerror", c.easy_strerror)
            .Find("curl_multi_init", c.multi_init)
            .Find("curl_multi_cleanup", c.multi_cleanup)
            .Find("curl_multi_add_handle", c.multi_add_handle)
            .Find("curl_multi_remove_handle", c.multi_remove_handle)
            .Find("curl_multi_perform", c.multi_perform)
            .Find("curl_multi_poll", c.multi_poll)
            .Find("curl_multi_info_read", c.multi_info_read)
            .Find("curl_multi_wakeup", c.multi_wakeup)
            .Find("curl_url", c.url)
            .Find("curl_url_set", c.url_set)
            .Find("curl_url_get", c.url_get)
            .Find("curl_url_cleanup", c.url_cleanup)
            .Find("curl_free", c.free);
        why = library.Error();
        bool ok = library.Ok();
        if (ok && init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            why = "curl_global_init failed";
            ok = false;
        }
        return ok ? &c : nullptr;  // the library stays loaded for the rest of the run
    }();
    if (!made && error) *error = why;
    return made;
}

bool Curl::Loaded() { return loaded; }

}  // namespace engine
