// Push-to-talk switch: tells whether every key of a combination is held at
// the same time, anywhere in the system. Keys are registered with the global
// key listener, whose events arrive through queued connections.
#pragma once

#include <QList>
#include <QObject>
#include <QSet>

class KeyCombinationListener : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<int> keyList READ keyList WRITE setKeyList NOTIFY keyListChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)

public:
    explicit KeyCombinationListener(QObject* parent = nullptr);
    ~KeyCombinationListener() override;

    QList<int> keyList() const { return m_keyList; }
    void setKeyList(const QList<int>& keyList);
    bool pressed() const { return m_pressed; }

signals:
    void keyListChanged(QList<int> keyList);
    void combinationPressed(QList<int> keyList);
    void combinationReleased(QList<int> keyList);
    void pressedChanged(bool pressed);

public slots:
    void onKeyDown(Qt::Key key);
    void onKeyUp(Qt::Key key);

private:
    void releaseKeyList();
    void evaluate();

    QList<int> m_keyList;
    QSet<int> m_heldKeys;
    bool m_pressed = false;
};
