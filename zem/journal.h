// The call journal: every device call with its arguments, result, thread and
// simulated time. Not locked: the simulator uses it under its mutex.
#pragma once

#include "zem/ZEMSimControl.h"

#include <deque>
#include <string>
#include <thread>
#include <vector>

namespace zemsim {

class Journal {
public:
    // Oldest entries are dropped beyond this, so a long interactive run with
    // 100 Hz polling stays bounded.
    static constexpr size_t kCapacity = 200000;

    explicit Journal(std::thread::id guiThread) : m_guiThread(guiThread) {}

    void record(const char *name, const std::string &args, int result, double simTime);
    // An entry made for no call, under the given thread name.
    void note(const char *name, const std::string &args, const char *thread, double simTime);
    // The thread of the latest entry.
    const std::string &lastThread() const { return m_lastThread; }
    void recordDisplayed(int code) { m_displayed.push_back(code); }
    std::vector<JournalEntry> entries() const { return {m_entries.begin(), m_entries.end()}; }
    std::vector<int> displayed() const { return m_displayed; }
    void clear();
    bool expectSequence(const std::vector<std::string> &names, std::string *why) const;

    static void tagThread(const char *name);
    // The calling thread's name in the journal.
    std::string threadName() const;

private:
    std::thread::id m_guiThread;
    std::deque<JournalEntry> m_entries;
    std::vector<int> m_displayed;
    uint64_t m_next = 1;
    std::string m_lastThread;
};

} // namespace zemsim
