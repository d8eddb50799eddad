/*
 * Opens libcurl at run time and fills a table of function pointers, so the program starts even
 * where the library is absent. Get runs Open once and keeps its result; Open loads the library,
 * resolves each function and then initialises libcurl. Callers get a complete, initialised table
 * or null.
 */
#include "engine/net/desktop/CurlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The name of libcurl's stable interface (version 4 since 2006).
constexpr const char* LibraryName = "libcurl.so.4";

// Function is the pointer type of the variable being filled, so dlsym's untyped address is cast to
// the matching signature. A missing name is logged and leaves the pointer null.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function) {
        Log::Error(std::string("HTTP: ") + LibraryName + " has no function " + name);
    }
    return function != nullptr;
}
}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    // A failure is kept too: later calls return null without trying again. The table is static, so
    // the pointer stays valid for the run.
    static const CurlLibrary* const opened = [] {
        static CurlLibrary library;
        return library.Open() ? &library : nullptr;
    }();
    return opened;
}

bool CurlLibrary::Open() {
    // Never closed: libcurl keeps global state (TLS contexts, resolver threads) for the run.
    void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        Log::Error(std::string("HTTP: cannot open ") + LibraryName + ": " +
                   (reason ? reason : "unknown reason"));
        return false;
    }
    // Needed only during opening, so it is no member. decltype takes the type from the header
    // without linking to the function.
    decltype(&curl_global_init) globalInit = nullptr;
    bool ok = Resolve(library, "curl_global_init", globalInit);
    // Resolve stands before && ok so that it runs even after a failure, and the log names every
    // missing function at once.
    ok = Resolve(library, "curl_easy_init", easyInit) && ok;
    ok = Resolve(library, "curl_easy_cleanup", easyCleanup) && ok;
    ok = Resolve(library, "curl_easy_setopt", easySetopt) && ok;
    ok = Resolve(library, "curl_easy_getinfo", easyGetinfo) && ok;
    ok = Resolve(library, "curl_easy_strerror", easyStrerror) && ok;
    ok = Resolve(library, "curl_multi_init", multiInit) && ok;
    ok = Resolve(library, "curl_multi_cleanup", multiCleanup) && ok;
    ok = Resolve(library, "curl_multi_add_handle", multiAddHandle) && ok;
    ok = Resolve(library, "curl_multi_remove_handle", multiRemoveHandle) && ok;
    ok = Resolve(library, "curl_multi_perform", multiPerform) && ok;
    ok = Resolve(library, "curl_multi_info_read", multiInfoRead) && ok;
    ok = Resolve(library, "curl_slist_append", slistAppend) && ok;
    ok = Resolve(library, "curl_slist_free_all", slistFreeAll) && ok;
    if (!ok) {
        return false;
    }
    // Has to succeed before the other functions are used, so it comes before Get hands out the
    // table.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Error("HTTP: libcurl could not be initialised");
        return false;
    }
    return true;
}

}  // namespace engine
