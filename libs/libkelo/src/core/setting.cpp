/*
 * Holds a keyed, typed value on top of a default and converts what is assigned to the declared
 * type. The own value is in force unless it is null, in which case the default applies. A setting
 * built empty accepts its key and its type once each, and values may arrive before or after them.
 * The change signals feed updateReadiness, which announces the setting once key, type and a
 * non-null value are present.
 */
#include "core/setting.h"

#include "flog.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QVariantList>
#include <ostream>
#include <sstream>

namespace {

const char* passedTypeName(const QVariant& value) { return value.isValid() ? value.metaType().name() : "nullptr"; }

} // namespace

QMetaType Setting::metaTypeOf(Type type)
{
    switch (type) {
    case Bool:
        return QMetaType::fromType<bool>();
    case Int:
        return QMetaType::fromType<int>();
    case UInt:
        return QMetaType::fromType<uint>();
    case Double:
        return QMetaType::fromType<double>();
    case Point:
        return QMetaType::fromType<QPoint>();
    case PointF:
        return QMetaType::fromType<QPointF>();
    case Size:
        return QMetaType::fromType<QSize>();
    case SizeF:
        return QMetaType::fromType<QSizeF>();
    case Rect:
        return QMetaType::fromType<QRect>();
    case RectF:
        return QMetaType::fromType<QRectF>();
    case String:
        return QMetaType::fromType<QString>();
    case StringList:
        return QMetaType::fromType<QStringList>();
    case List:
        return QMetaType::fromType<QVariantList>();
    case Invalid:
        break;
    }
    return QMetaType();
}

// QMetaType::name() returns null for an invalid type, and a null char pointer must not reach a
// stream.
const char* Setting::typeName(Type type)
{
    const QMetaType meta = metaTypeOf(type);
    return meta.isValid() ? meta.name() : "Invalid";
}

Setting::Setting(QObject* parent)
    : QObject(parent)
{
    connectReadiness();
}

// The members are set directly, so no change signal is emitted. The default starts as a typed
// null, which value() returns but updateReadiness does not accept as a value.
Setting::Setting(const QString& key, Type type, QObject* parent)
    : QObject(parent)
    , m_key(key)
    , m_type(type)
    , m_defaultValue(metaTypeOf(type))
{
    connectReadiness();
}

Setting::Setting(const QString& key, Type type, const QVariant& defaultValue, QObject* parent)
    : Setting(key, type, parent)
{
    // The delegated constructor has already run connectReadiness, so a non-null default can make
    // the setting ready here, before a caller is able to connect to readyChanged.
    setDefaultValue(defaultValue);
}

// Connected during construction, so updateReadiness runs ahead of slots attached to these signals
// later.
void Setting::connectReadiness()
{
    connect(this, &Setting::keyChanged, this, &Setting::updateReadiness);
    connect(this, &Setting::typeChanged, this, &Setting::updateReadiness);
    connect(this, &Setting::valueChanged, this, &Setting::updateReadiness);
    connect(this, &Setting::defaultValueChanged, this, &Setting::updateReadiness);
}

// isNull() is true for an unset QVariant and for a typed null alike. A stored 0 or false is not
// null and wins over the default.
QVariant Setting::value() const { return m_value.isNull() ? m_defaultValue : m_value; }

void Setting::setKey(const QString& key)
{
    // A second assignment is refused even if it repeats the same key.
    if (!m_key.isEmpty()) {
        FLOG_ERROR << "re-assigning the key is not supported" << flog::makeField("obj", toText(this))
                   << flog::makeField("key", key);
        return;
    }
    if (key.isEmpty()) {
        FLOG_ERROR << "rejecting invalid key" << flog::makeField("obj", toText(this));
        return;
    }
    m_key = key;
    emit keyChanged(m_key);
}

void Setting::setType(Type type)
{
    if (m_type != Invalid) {
        FLOG_ERROR << "re-assigning the type is not supported" << flog::makeField("obj", toText(this))
                   << flog::makeField("type", type);
        return;
    }
    if (type == Invalid) {
        FLOG_ERROR << "rejecting invalid type" << flog::makeField("obj", toText(this));
        return;
    }
    m_type = type;
    // Slots of typeChanged run before the stored values are converted and may still read one of
    // the old type.
    emit typeChanged(m_type);

    const QMetaType meta = metaTypeOf(type);
    if (m_value.isValid() && m_value.metaType() != meta) {
        const QVariant previousEffective = value();
        const QVariant previousOwn = m_value;
        // convert() replaces the variant even when it fails, leaving a null of the target type, so
        // the default takes over. A string "12" stored before the type became Int turns into the
        // number 12.
        if (!m_value.convert(meta)) {
            FLOG_WARNING << "resetting existing value that is incompatible with the newly set type"
                         << flog::makeField("obj", toText(this))
                         << flog::makeField("existingInternalValue", previousOwn) << flog::makeField("type", type);
        }
        if (m_value != previousEffective)
            emit valueChanged(m_value);
    }

    if (m_defaultValue.metaType() != meta) {
        if (m_defaultValue.isValid()) {
            // Copied first because a failed convert() wipes what the warning reports.
            const QVariant previousDefault = m_defaultValue;
            if (m_defaultValue.convert(meta)) {
                emit defaultValueChanged(m_defaultValue);
                return;
            }
            FLOG_WARNING << "resetting default value that is incompatible with the newly set type"
                         << flog::makeField("obj", toText(this)) << flog::makeField("prevDefaultValue", previousDefault)
                         << flog::makeField("type", type);
        }
        m_defaultValue = QVariant(meta);
        emit defaultValueChanged(m_defaultValue);
    }
}

void Setting::setValue(QVariant value)
{
    // Compared with the own value, not the effective one. With default 5, setValue(5) stores an
    // own 5 without emitting valueChanged, and value() stays 5 when the default later becomes 7.
    if (value == m_value)
        return;
    // Built-in types have ids below QMetaType::User and are left to the general conversion that
    // follows.
    if (m_type == List && value.isValid() && value.metaType().id() >= QMetaType::User
        && value.canConvert<QVariantList>()) {
        FLOG_DEBUG << "expecting a List but received a convertible UserType, most likely a QML array"
                   << flog::makeField("obj", toText(this));
        if (!value.convert(QMetaType::fromType<QVariantList>()))
            FLOG_WARNING << "could not convert the UserType to a List" << flog::makeField("obj", toText(this));
    }
    if (m_type != Invalid) {
        QVariant converted = value;
        // An invalid QVariant fails here too, so once a type is set the own value is dropped
        // through reset() instead.
        if (!converted.convert(metaTypeOf(m_type))) {
            FLOG_WARNING << "can't set a value of wrong type" << flog::makeField("obj", toText(this))
                         << flog::makeField("passedType", passedTypeName(value))
                         << flog::makeField("passedValue", value);
            return;
        }
        value = converted;
    }
    // An invalid value gets this far only while no type is set. The warning does not stop the
    // assignment, which clears the own value.
    if (!value.isValid()) {
        FLOG_WARNING << "setting got an invalid value" << flog::makeField("obj", toText(this))
                     << flog::makeField("key", m_key) << flog::makeField("type", m_type);
    }
    const QVariant previousEffective = this->value();
    m_value = value;
    if (m_value != previousEffective)
        emit valueChanged(m_value);
}

void Setting::setDefaultValue(QVariant value)
{
    // A default made from the type alone is null even where it equals |value|
    // (false, 0, ""): the assigned default replaces it.
    if (value == m_defaultValue && value.isNull() == m_defaultValue.isNull())
        return;
    if (m_type != Invalid) {
        QVariant converted = value;
        if (!converted.convert(metaTypeOf(m_type))) {
            FLOG_WARNING << "can't set a default value of wrong type" << flog::makeField("obj", toText(this))
                         << flog::makeField("passedType", passedTypeName(value))
                         << flog::makeField("passedValue", value);
            return;
        }
        value = converted;
    }
    m_defaultValue = value;
    emit defaultValueChanged(m_defaultValue);
    // The default is in force while the own value is null; bindings must follow.
    if (m_value.isNull())
        emit valueChanged(m_defaultValue);
}

void Setting::reset()
{
    if (!m_value.isValid())
        return;
    m_value = QVariant();
    // Emitted even if the own value equalled the default.
    emit valueChanged(m_defaultValue);
}

void Setting::updateReadiness()
{
    if (m_key.isEmpty() || m_type == Invalid)
        return;
    // Readiness latches: a later reset() to a null default does not withdraw it, and readyChanged
    // is not repeated.
    if (value().isNull() || m_ready)
        return;
    m_ready = true;
    emit readyChanged(true);
}

// Without this overload a Setting pointer would print as an address. The type appears under its Qt
// name, so Int is written as type=int.
std::ostream& operator<<(std::ostream& os, const Setting* setting)
{
    if (!setting)
        return os << "Setting[nullptr]";
    os << "Setting[key=";
    flog::formatValue(os, setting->key());
    os << ",type=" << Setting::typeName(setting->type()) << ",value=";
    flog::formatValue(os, setting->value());
    os << ",defaultValue=";
    flog::formatValue(os, setting->defaultValue());
    return os << ']';
}

std::string toText(const Setting* setting)
{
    auto os = flog::makeStream();
    os << setting;
    return std::move(os).str();
}
