// What the client's windows drew, as its own log records: for tests that must
// know an item was on the screen however briefly it showed (the start-up's
// busy indicator shows for under a second), where a look from outside (the
// accessible tree, a screen grab) races with it.
#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class QQuickItem;
class QQuickWindow;

namespace testtrust {

// Watches the items of the given object names in every Qt Quick window of the
// process. Right before a window's frame is synchronised to its renderer (the
// item state that frame draws), each watched item that is visible, has a size
// and a combined opacity above zero is noted: "test frame shows item" the first
// time, with its opacity, place, accessible name and the window's frame
// number, and "test frame shows item fully" the first time its combined
// opacity is 1. An item made anew (a view loaded again) is found again; its
// records are not repeated. Once the window's renderer has swapped the frame
// that first showed one or more of them, and after the window's very first
// frame, "test frame swapped" gives the names of the items shown first in that
// frame (none for a first frame that shows none), the window's swap count and
// the steady clock's time in nanoseconds (CLOCK_MONOTONIC): what the start-up
// benchmark measures a view's first presented frame by.
class FrameItemWatch : public QObject {
    Q_OBJECT

public:
    explicit FrameItemWatch(QStringList objectNames, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Watched {
        QPointer<QQuickItem> item;
        bool shown = false;
        bool fully = false;
    };

    // What the render thread knows of a window's frames (afterSynchronizing and
    // frameSwapped come from it): the names shown first in the frame the GUI
    // thread is about to synchronise, those of the frame synchronised last,
    // and the frames swapped so far. Under m_swapLock.
    struct Swaps {
        QStringList aboutToSync;
        QStringList synchronised;
        qint64 swapped = 0;
    };

    void watchWindow(QQuickWindow* window);
    void frameAboutToSync(QQuickWindow* window);
    void frameSynchronised(QQuickWindow* window);
    void frameSwapped(QQuickWindow* window);

    QStringList m_names;
    QSet<QQuickWindow*> m_windows;
    QHash<QString, Watched> m_watched;
    QHash<QQuickWindow*, qint64> m_frames;
    QMutex m_swapLock;
    QHash<QQuickWindow*, Swaps> m_swaps;
};

// Reads CORVANE_TEST_FRAME_ITEMS (object names separated by commas); null when unset.
FrameItemWatch* frameItemWatchFromEnvironment(QObject* parent);

} // namespace testtrust
