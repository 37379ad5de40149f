// A family of settings that share one type and one default, one value per
// key, with keys known only at run time (one entry per identifier). The
// configuration names the file, the type and the default; the map loads every
// key of the file and exposes the value of one selected key, creating the
// entry when a new key is selected. Storage follows the settings group rules:
// only values that differ from the default are written, 1000 ms after a change.
#pragma once

#include "core/dyn_settings.h"
#include "core/setting.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <iosfwd>
#include <string>

class DynSettingsMapConfig : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString filename READ filename WRITE setFilename)
    Q_PROPERTY(Setting::Type type READ type WRITE setType)
    Q_PROPERTY(QVariant defaultValue READ defaultValue WRITE setDefaultValue)

public:
    explicit DynSettingsMapConfig(QObject* parent = nullptr);

    QString filename() const { return m_filename; }
    Setting::Type type() const { return m_type; }
    QVariant defaultValue() const { return m_defaultValue; }

public slots:
    void setFilename(QString filename);
    void setType(Setting::Type type);
    void setDefaultValue(QVariant defaultValue);

private:
    // Converts the default to the type's value type; an impossible pair leaves
    // an unusable configuration (type Invalid, no default).
    void validateDefaultValue();

    QString m_filename;
    Setting::Type m_type = Setting::Invalid;
    QVariant m_defaultValue;
};

// Text form for logs: DynSettingsMapConfig[filename=..,type=..,defaultValue=..].
std::ostream& operator<<(std::ostream& os, const DynSettingsMapConfig* config);
std::string toText(const DynSettingsMapConfig* config);

class DynSettingsMap : public QObject {
    Q_OBJECT
    Q_PROPERTY(DynSettingsMapConfig* config READ config WRITE setConfig)
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(bool acceptsValues READ acceptsValues NOTIFY acceptsValuesChanged)

public:
    explicit DynSettingsMap(QObject* parent = nullptr);

    DynSettingsMapConfig* config() const { return m_config; }
    QString key() const { return m_key; }
    QVariant value() const;
    bool ready() const { return m_ready; }
    bool acceptsValues() const { return m_ready && !m_key.isEmpty(); }

public slots:
    // Accepted once; the configuration is not owned.
    void setConfig(DynSettingsMapConfig* config);
    void setKey(QString key);
    // The value must already have the configuration type's value type.
    void setValue(QVariant value);

signals:
    void keyChanged(QString key);
    void valueChanged(QVariant value);
    void readyChanged(bool ready);
    void acceptsValuesChanged(bool acceptsValues);

private:
    void createCurrentSetting(const QString& key);

    // The configuration is not owned: what the map needs of it is copied when
    // it is accepted, so its destruction cannot leave the map dangling.
    QPointer<DynSettingsMapConfig> m_config;
    bool m_ready = false;
    Setting::Type m_type = Setting::Invalid;
    QVariant m_defaultValue;
    QString m_filename;
    QString m_key;
    Setting* m_currentSetting = nullptr;
    DynSettings m_settings;
};
