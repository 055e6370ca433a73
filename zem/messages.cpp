/*
 * Maps status codes to English texts, converts between UTF-8 std::string and the null-terminated
 * zchar buffers of the C interface, and routes error messages to a hook installed through
 * zemSetMessageHook or else to stderr. The hook and its context pointer are shared state guarded
 * by one mutex. showMessage copies both under the lock and calls the hook only after releasing it.
 * A separate atomic flag decides whether zemLibraryVersion reports a version at all.
 */
#include "messages.h"

#include "zem/ZEMSimControl.h"

#include <QString>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace zemsim {

namespace {

std::mutex g_hookMutex;
ZEMMessageHook g_hook = nullptr;
void *g_hookContext = nullptr;
std::atomic<bool> g_versionHidden{false};

// Indexed by status code: each text's position is its code, so the entries must stay in code
// order.
const char *const kTexts[] = {
    "Operation completed successfully.",
    "The tracker is not connected.",
    "The tracker is busy with another task.",
    "The task was aborted.",
    "No tracker answered at this address.",
    "No accessory is attached.",
    "An argument is out of range or not a number.",
    "This function is not supported by the tracker.",
    "No data capture is running.",
    "No target found; the beam is not locked.",
    "Drive power is off.",
    "QVC failed: target repeatability out of range.",
    "No new measurement is available.",
    "The parameter file could not be read or written.",
    "The simulation scenario is invalid.",
    "Simulated failure.",
    "Diagnostic mode is off.",
    "Homing failed.",
    "The tracker did not answer the query.",
    "The real-time reading is not valid.",
    "The target search found no target.",
};

} // namespace

std::string errorText(int code)
{
    // Any code outside the table, such as -3 or 21, gets a generic text that shows the number.
    if (code >= 0 && code < int(sizeof kTexts / sizeof kTexts[0]))
        return kTexts[code];
    return "Unknown error (code " + std::to_string(code) + ").";
}

void copyText(const std::string &text, zchar out[ZEM_TEXT_UNITS])
{
    const QString s = QString::fromStdString(text);
    // Counted in UTF-16 units, with one unit kept for the terminator, so longer text is cut.
    int n = std::min(int(s.size()), int(ZEM_TEXT_UNITS) - 1);
    // Never leave half a surrogate pair at the end.
    if (n > 0 && n < s.size() && s.at(n - 1).isHighSurrogate())
        --n;
    for (int i = 0; i < n; ++i)
        out[i] = s.at(i).unicode();
    out[n] = 0;
}

std::string fromText(const zchar *text)
{
    // A null pointer gives an empty string.
    return text ? QString::fromUtf16(text).toStdString() : std::string();
}

void showMessage(int code)
{
    // The pair is copied under the lock so a concurrent zemSetMessageHook cannot split it. The
    // hook then runs without the mutex held, so it may itself install a new hook.
    ZEMMessageHook hook = nullptr;
    void *context = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_hook;
        context = g_hookContext;
    }
    const std::string text = errorText(code);
    if (!hook) {
        std::fprintf(stderr, "ZEM Error: %s\n", text.c_str());
        return;
    }
    zchar title[ZEM_TEXT_UNITS];
    zchar body[ZEM_TEXT_UNITS];
    copyText("ZEM Error", title);
    copyText(text, body);
    hook(title, body, context);
}

bool libraryVersionHidden()
{
    return g_versionHidden.load();
}

void setLibraryVersionHidden(bool hidden)
{
    g_versionHidden.store(hidden);
}

} // namespace zemsim

// Passing a null hook sends later messages back to stderr.
void zemSetMessageHook(ZEMMessageHook hook, void *context)
{
    std::lock_guard<std::mutex> lock(zemsim::g_hookMutex);
    zemsim::g_hook = hook;
    zemsim::g_hookContext = context;
}

int zemLibraryVersion(int parts[4])
{
    // The hidden check comes first, so a null array still gives ZS_NOT_SUPPORTED then.
    if (zemsim::libraryVersionHidden())
        return ZS_NOT_SUPPORTED;
    if (!parts)
        return ZS_INVALID_ARGUMENT;
    parts[0] = 1;
    parts[1] = 0;
    parts[2] = 0;
    parts[3] = 0;
    return ZS_OK;
}
