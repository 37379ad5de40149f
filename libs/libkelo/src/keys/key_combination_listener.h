// Push-to-talk switch: tells whether every key of a combination is held at
// the same time, anywhere in the system. Keys are registered with the global
// key listener, whose events arrive through queued connections. The
// listener's status is followed, so the interface can tell when the keys can
// never be seen (no tap could be made).
#pragma once

#include "keys/global_key_listener.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class KeyCombinationListener : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<int> keyList READ keyList WRITE setKeyList NOTIFY keyListChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)
    Q_PROPERTY(GlobalKeyListener::Status listenerStatus READ listenerStatus NOTIFY listenerStatusChanged)

public:
    explicit KeyCombinationListener(QObject* parent = nullptr);
    ~KeyCombinationListener() override;

    QList<int> keyList() const { return m_keyList; }
    void setKeyList(const QList<int>& keyList);
    bool pressed() const { return m_pressed; }
    // The status of the process's global key listener; Stopped without one.
    GlobalKeyListener::Status listenerStatus() const;

signals:
    void keyListChanged(QList<int> keyList);
    void combinationPressed(QList<int> keyList);
    void combinationReleased(QList<int> keyList);
    void pressedChanged(bool pressed);
    void listenerStatusChanged(GlobalKeyListener::Status status);

public slots:
    void onKeyDown(Qt::Key key);
    void onKeyUp(Qt::Key key);

private:
    void releaseKeyList();
    // Follows the status of the process's listener when it has changed.
    void followListener();
    void evaluate();

    QList<int> m_keyList;
    QSet<int> m_heldKeys;
    bool m_pressed = false;
    QPointer<GlobalKeyListener> m_listener;
};
