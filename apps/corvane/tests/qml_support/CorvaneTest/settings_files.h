// The singleton SettingsFiles of the test-only module CorvaneTest: the files
// of the settings folder (the test's own data folder) as the settings tests
// check and prepare them. |name| is a plain file name inside that folder.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class SettingsFiles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The settings folder, made when missing.
    Q_INVOKABLE QString folder() const;
    Q_INVOKABLE bool exists(const QString& name) const;
    // The keys of the INI file (its general section), sorted; empty without a file.
    Q_INVOKABLE QStringList keys(const QString& name) const;
    // A stored value as Qt reads it back; undefined without the key.
    Q_INVOKABLE QVariant value(const QString& name, const QString& key) const;
    // The file's bytes as Latin-1 text; "" without a file.
    Q_INVOKABLE QString text(const QString& name) const;
    // Writes |text| (UTF-8) as the whole file; false on failure.
    Q_INVOKABLE bool write(const QString& name, const QString& text) const;
    // Writes |size| bytes of pseudo-random garbage (a fixed seed).
    Q_INVOKABLE bool writeGarbage(const QString& name, int size) const;
    // Writes |values| (key to value) through QSettings, as the settings store them.
    Q_INVOKABLE bool writeValues(const QString& name, const QVariantMap& values) const;
    Q_INVOKABLE bool remove(const QString& name) const;
    // Read-only for everybody (true) or writable by the owner again (false).
    Q_INVOKABLE bool setReadOnly(const QString& name, bool readOnly) const;
    // Every file of the folder, sorted.
    Q_INVOKABLE QStringList files() const;
    // Removes every file of the folder (a test's fresh installation).
    Q_INVOKABLE void clear() const;
};
