// Lets QML make the screen reader speak a text.
//
// The text goes out through the accessibility tree of the main window: it
// becomes the name of a small notification object of that window that never
// takes the focus; a name-change event and a show event for it go to the
// platform's bridge (AT-SPI here), and the screen reader speaks the shown
// notification.
#pragma once

#include <QObject>
#include <QString>

class QWindow;

class AccessibilityManager : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The window whose tree carries the announcements: the window with the
    // keyboard focus (or the window it belongs to), else the first visible
    // top-level window; null when there is none.
    static QWindow* mainWindow();

public slots:
    // Announces |message| after |delayMs| milliseconds (0: on the next pass
    // of the event loop). Nothing is announced once the manager is gone, nor
    // when no window exists at that time.
    void accessibilityAnnouncement(const QString& message, int delayMs = 0);

signals:
    // |message| went out to the accessibility bridge.
    void announced(const QString& message);

private:
    void announce(const QString& message);
};
