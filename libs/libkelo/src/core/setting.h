// One persistent preference: a key, a fixed type and a default.
//
// The effective value (the value property) is the setting's own value unless
// that is null, in which case it is the default. Key and type are assigned once.
// A DynSettings group loads and stores the value.
#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <iosfwd>
#include <string>

class Setting : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(Type type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QVariant defaultValue READ defaultValue WRITE setDefaultValue NOTIFY defaultValueChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    enum Type {
        Invalid = 0,
        Bool = 1,
        Int = 2,
        UInt = 3,
        Double = 4,
        Point = 5,
        PointF = 6,
        Size = 7,
        SizeF = 8,
        Rect = 9,
        RectF = 10,
        String = 11,
        StringList = 12,
        List = 13,
    };
    Q_ENUM(Type)

    // The Qt value type of |type|; an invalid meta type outside Bool..List.
    static QMetaType metaTypeOf(Type type);
    // The Qt name of that value type ("Invalid" for none).
    static const char* typeName(Type type);

    explicit Setting(QObject* parent = nullptr);
    Setting(const QString& key, Type type, QObject* parent);
    Setting(const QString& key, Type type, const QVariant& defaultValue, QObject* parent);

    QString key() const { return m_key; }
    void setKey(const QString& key);
    Type type() const { return m_type; }
    void setType(Type type);
    QVariant value() const;
    void setValue(QVariant value);
    QVariant defaultValue() const { return m_defaultValue; }
    void setDefaultValue(QVariant value);
    bool ready() const { return m_ready; }
    // The own value, without falling back to the default.
    QVariant ownValue() const { return m_value; }

    // Drops the own value, so the default is in force again.
    Q_INVOKABLE void reset();

public slots:
    void updateReadiness();

signals:
    void keyChanged(QString key);
    void typeChanged(Setting::Type type);
    void valueChanged(QVariant value);
    void defaultValueChanged(QVariant value);
    void readyChanged(bool ready);

private:
    void connectReadiness();

    QString m_key;
    Type m_type = Invalid;
    QVariant m_value;
    QVariant m_defaultValue;
    bool m_ready = false;
};

// Text form for logs: Setting[key=..,type=..,value=..,defaultValue=..].
std::ostream& operator<<(std::ostream& os, const Setting* setting);
std::string toText(const Setting* setting);
