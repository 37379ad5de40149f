// Settings files: the core settings group and a group of one type found by
// discovery, reading an INI file of arbitrary bytes. Every value a setting
// holds has the setting's type, and what a group writes back on leaving reads
// again as the same values.
//
// Input: a type byte, then the file's bytes (none with a binary variant
// value, see below).
#include "fuzz_support.h"
#include "core/dyn_settings.h"
#include "core/setting.h"
#include "shell/core_settings.h"
#include "utils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <cmath>

namespace {

const QString kFileName = QStringLiteral("fuzz_settings.ini");

QString describe(const Setting* setting)
{
    return setting->key() + QStringLiteral(" = ") + setting->value().toString();
}

void checkTyped(const DynSettings& group)
{
    for (int i = 0; i < group.settingsCount(); ++i) {
        const Setting* setting = group.settingAt(i);
        const QVariant value = setting->value();
        fuzz::check(!value.isValid() || value.metaType() == Setting::metaTypeOf(setting->type()),
            "a setting holds a value of another type", describe(setting));
    }
}

bool same(const QVariant& a, const QVariant& b)
{
    if (a.metaType() == QMetaType::fromType<double>() && b.metaType() == a.metaType()
        && std::isnan(a.toDouble()) && std::isnan(b.toDouble()))
        return true;
    return a == b;
}

// Writes |bytes| with a modification time no earlier write had: the settings
// library caches a file by path and reads it again only when its size or time
// changed, and a rewrite within the same instant keeps both.
void writeFile(const QString& path, const QByteArray& bytes)
{
    static qint64 writes = 0;
    QFile file(path);
    fuzz::check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the settings file");
    file.write(bytes);
    file.flush();
    fuzz::check(file.setFileTime(QDateTime::fromSecsSinceEpoch(946684800 + writes++, Qt::UTC),
                    QFileDevice::FileModificationTime),
        "cannot set the settings file's time");
}

} // namespace

FUZZ_INITIALIZE_QT()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One folder for every input. (A folder per input left a changed
    // environment variable and a cache entry of the settings library behind
    // each run, which made libFuzzer stop checking inputs for leaks.)
    static const bool folderMade = QDir().mkpath(utils::settingsDir());
    fuzz::check(folderMade, "cannot make the settings folder");

    fuzz::Input input(data, size);
    const auto type = Setting::Type(1 + input.byte() % Setting::List);
    const QByteArray bytes = input.rest();
    // A value "@Variant(…)" (also spelt with escapes) is decoded by Qt's binary
    // stream reader, which allocates whatever length the bytes name, tens of
    // gigabytes in a damaged file: that reader is Qt's and is not fuzzed here.
    if (bytes.contains("@Variant(") || bytes.contains('\\'))
        return 0;

    writeFile(utils::filePath(utils::settingsDir(), QString(coreSettingsFileName)), bytes);
    checkTyped(*createCoreSettings());

    writeFile(utils::filePath(utils::settingsDir(), kFileName), bytes);
    QHash<QString, QVariant> first;
    {
        DynSettings group(kFileName, nullptr);
        group.autoDiscoverSettings(type);
        checkTyped(group);
        for (int i = 0; i < group.settingsCount(); ++i)
            first.insert(group.settingAt(i)->key(), group.settingAt(i)->value());
    } // written back here
    {
        DynSettings group(kFileName, nullptr);
        group.autoDiscoverSettings(type);
        checkTyped(group);
        for (int i = 0; i < group.settingsCount(); ++i) {
            const Setting* setting = group.settingAt(i);
            fuzz::check(first.contains(setting->key()), "a key appeared on writing back", describe(setting));
            fuzz::check(same(first.value(setting->key()), setting->value()), "a value changed on writing back",
                describe(setting) + QStringLiteral(" was ") + first.value(setting->key()).toString());
        }
    }
    return 0;
}
