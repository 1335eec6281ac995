#include "engine/platform/Curl.h"

#include <dlfcn.h>

#include <atomic>

namespace engine {
namespace {

constexpr const char* LIBRARY = "libcurl.so.4";
std::atomic<bool> loaded{false};

template <typename F>
bool Find(void* library, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(dlsym(library, name));
    if (!out && error.empty()) error = std::string(LIBRARY) + " has no " + name;
    return out != nullptr;
}

}  // namespace

const Curl* Curl::Get(std::string* error) {
    static std::string why;
    // A function-local static is made once even when several threads ask at the same time, so curl's global
    // set-up, which must not run twice at once, runs once.
    static const Curl* made = []() -> const Curl* {
        void* library = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* reason = dlerror();
            why = reason ? reason : std::string("cannot load ") + LIBRARY;
            return nullptr;
        }
        loaded = true;
        static Curl c;
        auto init = reinterpret_cast<decltype(&curl_global_init)>(dlsym(library, "curl_global_init"));
        bool ok = init != nullptr;
        if (!ok) why = std::string(LIBRARY) + " has no curl_global_init";
        ok = Find(library, "curl_easy_init", c.easy_init, why) && ok;
        ok = Find(library, "curl_easy_cleanup", c.easy_cleanup, why) && ok;
        ok = Find(library, "curl_easy_setopt", c.easy_setopt, why) && ok;
        ok = Find(library, "curl_easy_getinfo", c.easy_getinfo, why) && ok;
        ok = Find(library, "curl_easy_strerror", c.easy_strerror, why) && ok;
        ok = Find(library, "curl_multi_init", c.multi_init, why) && ok;
        ok = Find(library, "curl_multi_cleanup", c.multi_cleanup, why) && ok;
        ok = Find(library, "curl_multi_add_handle", c.multi_add_handle, why) && ok;
        ok = Find(library, "curl_multi_remove_handle", c.multi_remove_handle, why) && ok;
        ok = Find(library, "curl_multi_perform", c.multi_perform, why) && ok;
        ok = Find(library, "curl_multi_poll", c.multi_poll, why) && ok;
        ok = Find(library, "curl_multi_info_read", c.multi_info_read, why) && ok;
        ok = Find(library, "curl_multi_wakeup", c.multi_wakeup, why) && ok;
        ok = Find(library, "curl_url", c.url, why) && ok;
        ok = Find(library, "curl_url_set", c.url_set, why) && ok;
        ok = Find(library, "curl_url_get", c.url_get, why) && ok;
        ok = Find(library, "curl_url_cleanup", c.url_cleanup, why) && ok;
        ok = Find(library, "curl_free", c.free, why) && ok;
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
