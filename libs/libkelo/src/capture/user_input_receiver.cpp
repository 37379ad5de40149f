/*
 * Relays one stream's pointer state into properties, holding exactly one set of connections, to
 * the current source. Setting a source moves them, and a source's destruction clears it.
 */
#include "capture/user_input_receiver.h"

UserInputReceiver::UserInputReceiver(QObject* parent)
    : QObject(parent)
{
}

void UserInputReceiver::setSource(SkarnStream* source)
{
    if (source == m_source)
        return;
    if (m_source) {
        disconnect(m_source, &SkarnStream::mouseStateOut, this, &UserInputReceiver::mouseStateIn);
        disconnect(m_source, &QObject::destroyed, this, &UserInputReceiver::sourceDestroyed);
    }
    m_source = source;
    if (m_source) {
        connect(m_source, &SkarnStream::mouseStateOut, this, &UserInputReceiver::mouseStateIn);
        connect(m_source, &QObject::destroyed, this, &UserInputReceiver::sourceDestroyed);
    }
    emit sourceChanged();
}

void UserInputReceiver::mouseStateIn(UserInputMouseState mouseState)
{
    const UserInputMouseState previous = m_state;
    m_state = mouseState;
    // The new state is already stored, so slots read current values. The position is announced for
    // every report, a button only when it changed.
    emit mousePositionRelativeChanged();
    if (previous.leftButtonDown != m_state.leftButtonDown)
        emit mouseButtonLeftDownChanged();
    if (previous.rightButtonDown != m_state.rightButtonDown)
        emit mouseButtonRightDownChanged();
    if (previous.otherButtonDown != m_state.otherButtonDown)
        emit mouseButtonOtherDownChanged();
}

void UserInputReceiver::sourceDestroyed(QObject* obj)
{
    // Only the address is compared, as the object is already being destroyed. Its connections go
    // with it, so none are cut here.
    if (obj != m_source || !obj)
        return;
    m_source = nullptr;
    emit sourceChanged();
}
