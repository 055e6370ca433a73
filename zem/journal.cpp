/*
 * Keeps the call journal. record and note append entries with a rising sequence number and drop
 * the oldest entry past kCapacity, and expectSequence checks that a list of call names appears in
 * order. Each recorded entry's thread label comes from threadName, which prefers a tag set by
 * tagThread on the calling thread, then the GUI thread id given at construction, then the system
 * thread's name.
 */
#include "journal.h"

#include <algorithm>
#include <cctype>
#include <pthread.h>

namespace zemsim {

namespace {
// The tag is per thread, so tagging one thread leaves the others' labels alone; a null name clears
// it.
thread_local std::string t_tag;
}

void Journal::tagThread(const char *name)
{
    t_tag = name ? name : "";
}

std::string Journal::threadName() const
{
    if (!t_tag.empty())
        return t_tag;
    if (std::this_thread::get_id() == m_guiThread)
        return "GUI";
    // A QThread names its system thread after its object or class name
    // before it runs, so the first look per thread is enough.
    thread_local const std::string osTag = [] {
        char os[64] = {};
        // The system name is read once per thread and cached. A failed read labels the thread
        // "other", as does any name without "sampler" in any letter case.
        if (pthread_getname_np(pthread_self(), os, sizeof os) != 0)
            return std::string("other");
        std::string lower(os);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return std::string(lower.find("sampler") != std::string::npos ? "sampler" : "other");
    }();
    return osTag;
}

void Journal::record(const char *name, const std::string &args, int result, double simTime)
{
    JournalEntry e;
    // Sequence numbers start at 1 and clear does not reset them, so they stay unique across
    // clears.
    e.seq = m_next++;
    e.name = name;
    e.args = args;
    e.result = result;
    e.thread = threadName();
    e.simTime = simTime;
    m_lastThread = e.thread;
    m_entries.push_back(std::move(e));
    // Each append adds exactly one entry, so a single pop keeps the size at kCapacity.
    if (m_entries.size() > kCapacity)
        m_entries.pop_front();
}

// A note has no result and does not change lastThread, so lastThread keeps naming the thread of
// the latest real call.
void Journal::note(const char *name, const std::string &args, const char *thread, double simTime)
{
    JournalEntry e;
    e.seq = m_next++;
    e.name = name;
    e.args = args;
    e.thread = thread;
    e.simTime = simTime;
    m_entries.push_back(std::move(e));
    if (m_entries.size() > kCapacity)
        m_entries.pop_front();
}

void Journal::clear()
{
    m_entries.clear();
    m_displayed.clear();
}

bool Journal::expectSequence(const std::vector<std::string> &names, std::string *why) const
{
    size_t want = 0;
    // Names are matched greedily in order, and other entries may lie between them: A, C, B
    // satisfies {A, B}, but B, A fails and reports "B" at position 2. An empty list always passes,
    // and entries already dropped at capacity cannot match.
    for (const JournalEntry &e : m_entries) {
        if (want < names.size() && e.name == names[want])
            ++want;
    }
    if (want == names.size())
        return true;
    if (why) {
        *why = "call \"" + names[want] + "\" (position " + std::to_string(want + 1) +
               ") not found in order; journal:";
        for (const JournalEntry &e : m_entries)
            *why += " " + e.name;
    }
    return false;
}

} // namespace zemsim
