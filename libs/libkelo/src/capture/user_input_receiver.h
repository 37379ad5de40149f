// Follows the pointer state a presenter's relay stream delivers and exposes
// the latest one to the interface, which draws the remote pointer over the
// shared picture. The source is any object with the signal
// mouseStateOut(UserInputMouseState) (the relay stream).
#pragma once

#include "video/user_input_mouse_state.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

class UserInputReceiver : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QPointF mousePositionRelative READ mousePositionRelative NOTIFY mousePositionRelativeChanged)
    Q_PROPERTY(bool mouseButtonLeftDown READ mouseButtonLeftDown NOTIFY mouseButtonLeftDownChanged)
    Q_PROPERTY(bool mouseButtonRightDown READ mouseButtonRightDown NOTIFY mouseButtonRightDownChanged)
    Q_PROPERTY(bool mouseButtonOtherDown READ mouseButtonOtherDown NOTIFY mouseButtonOtherDownChanged)

public:
    explicit UserInputReceiver(QObject* parent = nullptr);

    QObject* source() const { return m_source; }
    void setSource(QObject* source);
    QPointF mousePositionRelative() const { return { m_state.relativeX, m_state.relativeY }; }
    bool mouseButtonLeftDown() const { return m_state.leftButtonDown; }
    bool mouseButtonRightDown() const { return m_state.rightButtonDown; }
    bool mouseButtonOtherDown() const { return m_state.otherButtonDown; }

public slots:
    void mouseStateIn(UserInputMouseState mouseState);
    void sourceDestroyed(QObject* obj);

signals:
    void sourceChanged();
    void mousePositionRelativeChanged();
    void mouseButtonLeftDownChanged();
    void mouseButtonRightDownChanged();
    void mouseButtonOtherDownChanged();

private:
    QObject* m_source = nullptr;
    UserInputMouseState m_state;
};
