// A group of Settings stored in one INI file in the settings folder.
//
// Only values that differ from their defaults are stored; the file is written
// 1000 ms after the last change of any member (and at once when the group is
// destroyed) and deleted when nothing is left in it. A member receives its
// stored value whichever comes last: the opening of the file, its addition to
// the group, or the assignment of its key or type.
//
// Several groups may share one file: a group writes and removes only the keys
// of its own members and leaves every other key of the file as it is.
#pragma once

#include "core/setting.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QTimer>
#include <QtQml/qqml.h>
#include <chrono>
#include <iosfwd>
#include <string>

class QSettings;

class DynSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString filename READ filename WRITE setFilename NOTIFY filenameChanged)
    Q_PROPERTY(QQmlListProperty<Setting> data READ data NOTIFY dataChanged)
    Q_CLASSINFO("DefaultProperty", "data")
    QML_ATTACHED(DynSettings)

public:
    static constexpr std::chrono::milliseconds saveDelay { 1000 };

    explicit DynSettings(QObject* parent = nullptr);
    DynSettings(const QString& filename, QObject* parent);
    ~DynSettings() override;

    // The attached object QML creates for an item: a new group owned by the item.
    static DynSettings* qmlAttachedProperties(QObject* object);

    QString filename() const { return m_filename; }
    void setFilename(const QString& filename);
    // The file name resolved against the settings folder; empty without file name.
    QString filePath() const;
    bool localStorageLoaded() const { return m_localStorage != nullptr; }

    QQmlListProperty<Setting> data();
    void appendSetting(Setting* setting);
    int settingsCount() const { return static_cast<int>(m_settings.size()); }
    Setting* settingAt(int index) const;
    // One member of |type| per key of the file.
    void autoDiscoverSettings(Setting::Type type);

    Q_INVOKABLE void resetSettings();

    // Stops every group from applying stored values and from writing or
    // deleting its file.
    static void setGlobalBypassSettings(bool bypass);
    static bool globalBypassSettings();
    // Deletes every settings file, also under the bypass.
    static void purgeAllLocalSettingsFiles();
    // Renames |source| to |target| in the settings folder unless |target| exists.
    Q_INVOKABLE static void migrateSettingsFile(const QString& source, const QString& target);

public slots:
    Setting* setting(const QString& key) const;
    bool initLocalStorage();
    void initSetting(Setting* setting);
    void initSetting();

signals:
    void filenameChanged();
    void dataChanged();
    void localStorageReady();

private:
    void saveSettings();
    void applyValueFromStorage(Setting* setting);
    void checkErrorStatus();
    void clearSettings();

    QString m_filename;
    QSettings* m_localStorage = nullptr;
    // Whether the refusal of a settings path that is no regular file was logged.
    bool m_refusalLogged = false;
    QList<Setting*> m_settings;
    QTimer m_saveTimer;
};

// Text form for logs: DynSettings[filename=..,localStorageLoaded=..,count=..].
std::ostream& operator<<(std::ostream& os, const DynSettings* settings);
std::string toText(const DynSettings* settings);
