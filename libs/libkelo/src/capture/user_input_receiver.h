// Follows the pointer state a presenter's relay stream delivers and exposes
// the latest one to the interface, which draws the remote pointer over the
// shared picture.
#pragma once

#include "transport/skarn_stream.h"
#include "transport/user_input_mouse_state.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

// Keeps the last pointer state received and serves it as properties for bindings. States come in
// through mouseStateIn, connected to the source by setSource, but the slot can also be called
// directly. Changing the source leaves the last state in place until the next report.
class UserInputReceiver : public QObject {
    Q_OBJECT
    Q_PROPERTY(SkarnStream* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QPointF mousePositionRelative READ mousePositionRelative NOTIFY mousePositionRelativeChanged)
    Q_PROPERTY(bool mouseButtonLeftDown READ mouseButtonLeftDown NOTIFY mouseButtonLeftDownChanged)
    Q_PROPERTY(bool mouseButtonRightDown READ mouseButtonRightDown NOTIFY mouseButtonRightDownChanged)
    Q_PROPERTY(bool mouseButtonOtherDown READ mouseButtonOtherDown NOTIFY mouseButtonOtherDownChanged)

public:
    explicit UserInputReceiver(QObject* parent = nullptr);

    SkarnStream* source() const { return m_source; }
    void setSource(SkarnStream* source);
    // Built anew from the two stored coordinates at each read, as they came, with no clamping.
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
    // Not owned. sourceDestroyed sets it back to null, so it does not outlive the stream it points
    // to.
    SkarnStream* m_source = nullptr;
    // Replaced as a whole by each report, before any change signal goes out.
    UserInputMouseState m_state;
};
