// QML element that accepts the main window. Screen lock reaches the client
// through the session's lock notifications, so the window is not needed and
// the property stays null.
#pragma once

#include <QObject>
#include <QWindow>

class SystemSessionRegistrationHelper : public QObject {
    Q_OBJECT
    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)

public:
    using QObject::QObject;

    QWindow* window() const { return m_window; }
    void setWindow(QWindow* window);

signals:
    void windowChanged();

private:
    QWindow* m_window = nullptr;
};
