// One call-audio route by kind of device (earpiece, loudspeaker, headset ...),
// with its translated name. This desktop build routes by device, not by kind:
// no route is ever available.
#pragma once

#include <QObject>
#include <QString>

class CommunicationDevice : public QObject {
    Q_OBJECT
    Q_PROPERTY(CommunicationDevice::Type type READ type CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)

public:
    enum Type {
        DEFAULT = 0,
        BLUETOOTH = 1,
        EARPIECE = 2,
        SPEAKER = 3,
        USB_DEVICE = 4,
        USB_HEADSET = 5,
        WIRED_HEADSET = 6,
        UNKNOWN = 7,
    };
    Q_ENUM(Type)

    CommunicationDevice(Type type, QObject* parent);

    Type type() const { return m_type; }
    QString name() const { return m_name; }
    bool available() const { return m_available; }

    // The translated display name of |type|.
    static QString displayName(Type type);

public slots:
    void updateName();

signals:
    void nameChanged(QString name);
    void availableChanged(bool available);

private:
    const Type m_type;
    QString m_name;
    bool m_available = false;
};
