// Bench-only timing of start-up. With QV_STARTUP_PROBE set in the
// environment, start-up notes when each of its steps ended and when each
// top-level window's first frame was out; once a main window's first frame is
// out it prints them all on standard output, one "qv-startup" line each with
// the monotonic clock's nanoseconds, and ends the run. Unset, nothing is
// installed and nothing is noted. Depends on Qt Widgets alone, so that the
// bench's plain window is timed by the same code.
#pragma once

class StartupProbe {
public:
    StartupProbe() = delete;

    static bool enabled();
    // The step that ended just now.
    static void mark(const char *step);
    // Once the application object exists: watches for first frames.
    static void watchFrames();
};
