#include "keys/key_combination_listener.h"

#include "keys/global_key_listener.h"

KeyCombinationListener::KeyCombinationListener(QObject* parent)
    : QObject(parent)
{
    followListener();
}

GlobalKeyListener::Status KeyCombinationListener::listenerStatus() const
{
    return m_listener ? m_listener->status() : GlobalKeyListener::Stopped;
}

void KeyCombinationListener::followListener()
{
    GlobalKeyListener* listener = GlobalKeyListener::instance();
    if (listener == m_listener)
        return;
    const GlobalKeyListener::Status before = listenerStatus();
    if (m_listener)
        disconnect(m_listener, &GlobalKeyListener::statusChanged, this, &KeyCombinationListener::listenerStatusChanged);
    m_listener = listener;
    if (listener)
        connect(listener, &GlobalKeyListener::statusChanged, this, &KeyCombinationListener::listenerStatusChanged);
    if (listenerStatus() != before)
        emit listenerStatusChanged(listenerStatus());
}

KeyCombinationListener::~KeyCombinationListener() { releaseKeyList(); }

void KeyCombinationListener::setKeyList(const QList<int>& keyList)
{
    followListener();
    if (keyList == m_keyList)
        return;
    releaseKeyList();
    m_keyList = keyList;
    GlobalKeyListener* listener = GlobalKeyListener::instance();
    if (!m_keyList.isEmpty() && listener) {
        // A key the global listener does not support is refused there and can
        // never be reported.
        for (const int key : std::as_const(m_keyList))
            listener->registerKey(key);
        connect(listener, &GlobalKeyListener::keyDown, this, &KeyCombinationListener::onKeyDown, Qt::QueuedConnection);
        connect(listener, &GlobalKeyListener::keyUp, this, &KeyCombinationListener::onKeyUp, Qt::QueuedConnection);
    }
    emit keyListChanged(m_keyList);
}

void KeyCombinationListener::releaseKeyList()
{
    if (GlobalKeyListener* listener = GlobalKeyListener::instance()) {
        for (const int key : std::as_const(m_keyList))
            listener->unregisterKey(key);
        disconnect(listener, &GlobalKeyListener::keyDown, this, &KeyCombinationListener::onKeyDown);
        disconnect(listener, &GlobalKeyListener::keyUp, this, &KeyCombinationListener::onKeyUp);
    }
    if (m_pressed) {
        m_pressed = false;
        emit combinationReleased(m_keyList);
        emit pressedChanged(false);
    }
    m_keyList.clear();
    m_heldKeys.clear();
}

void KeyCombinationListener::onKeyDown(Qt::Key key)
{
    if (!m_keyList.contains(key))
        return;
    m_heldKeys.insert(key);
    evaluate();
}

void KeyCombinationListener::onKeyUp(Qt::Key key)
{
    if (!m_keyList.contains(key))
        return;
    m_heldKeys.remove(key);
    evaluate();
}

void KeyCombinationListener::evaluate()
{
    const bool held = m_heldKeys.size() == m_keyList.size();
    if (held == m_pressed)
        return;
    m_pressed = held;
    if (held)
        emit combinationPressed(m_keyList);
    else
        emit combinationReleased(m_keyList);
    emit pressedChanged(held);
}
