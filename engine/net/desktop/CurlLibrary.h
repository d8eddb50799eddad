#pragma once

#include <curl/curl.h>

namespace engine {

// libcurl, opened when the first request is sent rather than when the program starts: it and the
// two dozen libraries it stands on (TLS, SSH, LDAP, Kerberos, ...) cost milliseconds to map and
// relocate, and the first frame needs none of them. Calls go through the pointers below, which
// have the types of libcurl's own declarations.
class CurlLibrary {
public:
    // The opened and initialised library, or null (the reason logged once) when it is missing or
    // lacks a function; the answer of the first call stands for the whole run.
    static const CurlLibrary* Get();

    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

private:
    CurlLibrary() = default;
    bool Open();
};

}  // namespace engine
