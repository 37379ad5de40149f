/*
 * Reads, prepares, damages and removes files of the settings folder by plain name, as raw bytes or
 * through QSettings in INI format. The names handed in go through pathOf(), which ends the process
 * on one that could point elsewhere. The writers call folder() first, so the folder exists before
 * the file is opened; the readers create nothing. No state is kept in the object between calls.
 */
#include "settings_files.h"

#include "utils.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>

namespace {

QString pathOf(const QString& name)
{
    // An empty name would mean the folder itself, and "a/b" or ".." a path elsewhere; qFatal()
    // aborts before any file is touched.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..") || name == QLatin1String("."))
        qFatal("SettingsFiles: '%s' is no plain file name", qPrintable(name));
    return QDir(utils::settingsDir()).filePath(name);
}

} // namespace

QString SettingsFiles::folder() const
{
    QDir().mkpath(utils::settingsDir());
    return utils::settingsDir();
}

bool SettingsFiles::exists(const QString& name) const { return QFile::exists(pathOf(name)); }

QStringList SettingsFiles::keys(const QString& name) const
{
    if (!exists(name))
        return {};
    QSettings settings(pathOf(name), QSettings::IniFormat);
    // Keys of other groups are listed too, as "group/key".
    QStringList keys = settings.allKeys();
    keys.sort();
    return keys;
}

QVariant SettingsFiles::value(const QString& name, const QString& key) const
{
    if (!exists(name))
        return {};
    QSettings settings(pathOf(name), QSettings::IniFormat);
    return settings.value(key);
}

QString SettingsFiles::text(const QString& name) const
{
    QFile file(pathOf(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 maps each byte to one character, so garbage survives unchanged, but "é" written by
    // write() comes back as two characters.
    return QString::fromLatin1(file.readAll());
}

bool SettingsFiles::write(const QString& name, const QString& text) const
{
    folder();
    QFile file(pathOf(name));
    // The count compared is in UTF-8 bytes, not characters: "é" is one character and two bytes. A
    // short write gives false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

bool SettingsFiles::writeGarbage(const QString& name, int size) const
{
    folder();
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(4711);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    QFile file(pathOf(name));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool SettingsFiles::writeValues(const QString& name, const QVariantMap& values) const
{
    folder();
    QSettings settings(pathOf(name), QSettings::IniFormat);
    // Keys already in the file that |values| does not name stay as they are.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
    // Writes now, so that status() covers the writing as well; otherwise it could wait for the
    // destructor.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool SettingsFiles::remove(const QString& name) const { return QFile::remove(pathOf(name)); }

bool SettingsFiles::setReadOnly(const QString& name, bool readOnly) const
{
    const QFileDevice::Permissions permissions = readOnly
        ? QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther
        : QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    return QFile::setPermissions(pathOf(name), permissions);
}

QStringList SettingsFiles::files() const
{
    return QDir(folder()).entryList(QDir::Files, QDir::Name);
}

void SettingsFiles::clear() const
{
    for (const QString& name : files())
        QFile::remove(pathOf(name));
}
