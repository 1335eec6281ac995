#pragma once
// libcurl, read at run time when the first transfer that needs it starts: a run that fetches nothing, or only
// addresses that are never looked up, does not load it and the TLS, name and directory libraries it brings.
#include <curl/curl.h>

#include <string>

namespace engine {

struct Curl {
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_url) url;
    decltype(&curl_url_set) url_set;
    decltype(&curl_url_get) url_get;
    decltype(&curl_url_cleanup) url_cleanup;
    decltype(&curl_free) free;

    // The library, loaded and set up (curl_global_init) on the first call from any thread; nullptr when it
    // cannot be read, with the reason in `error`.
    static const Curl* Get(std::string* error = nullptr);
    // Whether this process has loaded it.
    static bool Loaded();
};

}  // namespace engine
