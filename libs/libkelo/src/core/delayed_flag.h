// A boolean whose visible value follows its target only after a delay, with
// separate delays for switching on and off. A target that returns before the
// delay has passed never reaches the value.
#pragma once

#include <QObject>
#include <QTimer>

class DelayedFlag : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool targetValue READ targetValue WRITE setTargetValue NOTIFY targetValueChanged)
    Q_PROPERTY(int delayOn READ delayOn WRITE setDelayOn NOTIFY delayOnChanged)
    Q_PROPERTY(int delayOff READ delayOff WRITE setDelayOff NOTIFY delayOffChanged)

public:
    explicit DelayedFlag(QObject* parent = nullptr);

    bool value() const { return m_value; }
    bool targetValue() const { return m_targetValue; }
    void setTargetValue(bool target);
    int delayOn() const { return m_delayOn; }
    void setDelayOn(int milliseconds);
    int delayOff() const { return m_delayOff; }
    void setDelayOff(int milliseconds);
    bool isPending() const { return m_timer.isActive(); }

    // Applies a pending change at once.
    Q_INVOKABLE void flush();

signals:
    void valueChanged();
    void targetValueChanged();
    void delayOnChanged();
    void delayOffChanged();

private:
    // A zero or negative delay for the pending direction applies the target at once.
    void applyDelayChange(bool direction, int delay);

    bool m_value = false;
    bool m_targetValue = false;
    int m_delayOn = 0;
    int m_delayOff = 0;
    QTimer m_timer;
};
