// What the client's windows drew, as its own log records: for tests that must
// know an item was on the screen however briefly it showed (the start-up's
// busy indicator shows for under a second), where a look from outside (the
// accessible tree, a screen grab) races with it.
#pragma once

#include <QHash>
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
// records are not repeated.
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

    void watchWindow(QQuickWindow* window);
    void frameAboutToSync(QQuickWindow* window);

    QStringList m_names;
    QSet<QQuickWindow*> m_windows;
    QHash<QString, Watched> m_watched;
    QHash<QQuickWindow*, qint64> m_frames;
};

// Reads CORVANE_TEST_FRAME_ITEMS (object names separated by commas); null when unset.
FrameItemWatch* frameItemWatchFromEnvironment(QObject* parent);

} // namespace testtrust
