// Starts Qt Multimedia's platform back end on a thread of its own. The first
// video sink, camera or device list otherwise loads it on the interface
// thread, and with it GStreamer, whose first start in a fresh cache folder
// scans every plug-in in helper processes: most of a second in which the
// window stands still. The back end is one process-wide instance behind a
// lock, and its device monitor reports through the default main context
// (which the interface thread runs), so creating it elsewhere changes only
// where the time is spent. A later use on the interface thread that comes
// while the start is still under way waits for its end.
#pragma once

#include <thread>

class MediaBackendWarmup {
public:
    // Starts the back end at once; needs the Qt application object to exist.
    MediaBackendWarmup();
    // Waits for the start to end (it ends on its own; nothing can cut it short).
    ~MediaBackendWarmup();

    MediaBackendWarmup(const MediaBackendWarmup&) = delete;
    MediaBackendWarmup& operator=(const MediaBackendWarmup&) = delete;

private:
    // A plain thread, not a QThread: a QThread pushes a main context of its
    // own, and the device monitor's watch would attach to it and never run.
    std::thread m_thread;
};
