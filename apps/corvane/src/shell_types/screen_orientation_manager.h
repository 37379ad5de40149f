// The screen orientations the user interface allows; only recorded for QML,
// nothing on this platform reads it.
#pragma once

#include <QObject>

class ScreenOrientationManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(Qt::ScreenOrientations allowedOrientations READ allowedOrientations WRITE lockOrientations NOTIFY
            allowedOrientationsChanged)

public:
    using QObject::QObject;

    // No orientation named: no restriction.
    Qt::ScreenOrientations allowedOrientations() const { return m_allowedOrientations; }

public slots:
    void lockOrientations(Qt::ScreenOrientations orientations);
    void unlockOrientations();

signals:
    void allowedOrientationsChanged();

private:
    Qt::ScreenOrientations m_allowedOrientations;
};
