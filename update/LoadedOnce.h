#pragma once

#include <QString>
#include <mutex>

// The functions of a library that the update library loads on first use
// (libcurl, OpenSSL) and keeps for the life of the process.
template <typename Functions> struct LoadedLibrary
{
    Functions functions;
    QString error; // why the library cannot be used
    bool ok = false;
};

// Runs `load` once for each kind of functions, on whichever thread asks
// first; the loaded functions, or nullptr with the reason.
template <typename Functions>
const Functions* loadOnce(void (*load)(LoadedLibrary<Functions>&), QString* error)
{
    static auto* loaded = new LoadedLibrary<Functions>; // never destroyed, like the library
    static std::once_flag once;
    std::call_once(once, [load] { load(*loaded); });
    if (!loaded->ok && error)
        *error = loaded->error;
    return loaded->ok ? &loaded->functions : nullptr;
}
