/*
 * Loads libcurl (soname version 4) at run time and resolves nine easy-interface functions into a
 * CurlLibrary table. curl_global_init runs once, but only after every function is found. load then
 * registers the library's exit handler. instance goes through loadOnce, so every later call gets
 * the first result or its error.
 */
#include "update/CurlLibrary.h"

#include "platform/LibraryFunction.h"
#include "update/LibraryLifetime.h"
#include "update/LoadedOnce.h"

#include <QLibrary>

namespace {

void bind(LoadedLibrary<CurlLibrary>& loaded)
{
    QLibrary library(QStringLiteral("curl"), 4);
    if (!library.load()) {
        loaded.error = library.errorString();
        return;
    }
    CurlLibrary& f = loaded.functions;
    // Bitwise & resolves every name before the result is judged, instead of stopping at the first
    // missing one.
    const bool complete = resolveFunction(library, "curl_global_init", f.globalInit) &
                          resolveFunction(library, "curl_easy_init", f.easyInit) &
                          resolveFunction(library, "curl_easy_setopt", f.easySetopt) &
                          resolveFunction(library, "curl_easy_perform", f.easyPerform) &
                          resolveFunction(library, "curl_easy_cleanup", f.easyCleanup) &
                          resolveFunction(library, "curl_easy_getinfo", f.easyGetinfo) &
                          resolveFunction(library, "curl_easy_strerror", f.easyStrerror) &
                          resolveFunction(library, "curl_slist_append", f.slistAppend) &
                          resolveFunction(library, "curl_slist_free_all", f.slistFreeAll);
    if (!complete) {
        loaded.error = QStringLiteral("%1 lacks a function").arg(library.fileName());
        return;
    }
    // Global initialisation happens only after all nine pointers are known to be valid.
    loaded.ok = f.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!loaded.ok)
        loaded.error = QStringLiteral("libcurl could not be initialised");
}

void load(LoadedLibrary<CurlLibrary>& loaded)
{
    // The handler is registered whether or not bind succeeded.
    bind(loaded);
    // libcurl's TLS library registers its own exit handler while loading;
    // ours must run before it.
    LibraryLifetime::registerExitHandler();
}

} // namespace

const CurlLibrary* CurlLibrary::instance(QString* error)
{
    return loadOnce(load, error);
}
