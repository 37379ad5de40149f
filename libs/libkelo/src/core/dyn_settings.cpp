/*
 * Binds a group of Setting objects to one INI file in the settings folder. Once a file name is
 * known, initLocalStorage() opens the store and applyValueFromStorage() fills the settings; those
 * added later are filled as they are appended. Value changes start a single-shot timer whose
 * timeout runs saveSettings(), and the destructor saves once more. Until the store exists, loading
 * and saving do nothing and the values live in memory only. A process-wide bypass flag switches
 * off both directions for all instances.
 */
#include "core/dyn_settings.h"

#include "flog.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <fcntl.h>
#include <ostream>
#include <unistd.h>

namespace {

// Read on each load and save, so a change affects existing objects too. It does not hold back
// opening the store, purging or migrating files.
bool bypassSettings = false;

// The settings file of a plain file name; names with a folder part are not
// settings files (they would reach outside the settings folder).
QString resolveSettingsFile(const QString& filename)
{
    // The empty result stands for a refused name; callers have to test it before using it as a
    // path.
    return utils::isPlainFileName(filename) ? utils::filePath(utils::settingsDir(), filename) : QString();
}

bool isListType(Setting::Type type) { return type == Setting::StringList || type == Setting::List; }

// What Qt would convert but a settings file never holds for the type: any
// text but "", "0" and "false" becomes true, and a text becomes a list of its
// letters (a list of one is stored as a variant, of more as a string list).
bool storedValueFits(const QVariant& value, Setting::Type type)
{
    // Only text is ambiguous; a value that came back with another type is left to QVariant's own
    // conversion.
    if (value.metaType() != QMetaType::fromType<QString>())
        return true;
    if (type == Setting::List)
        return false;
    // A text is fine for a string list, where it becomes a list of one entry. For Bool the words
    // are checked below, so "yes" is refused although convert() would make it true.
    if (type != Setting::Bool)
        return true;
    const QString text = value.toString().trimmed().toLower();
    return text == QLatin1String("true") || text == QLatin1String("false") || text == QLatin1String("1")
        || text == QLatin1String("0");
}

} // namespace

DynSettings::DynSettings(QObject* parent)
    : DynSettings(QString(), parent)
{
}

DynSettings::DynSettings(const QString& filename, QObject* parent)
    : QObject(parent)
    , m_filename(filename)
    , m_saveTimer(this)
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(saveDelay);
    connect(&m_saveTimer, &QTimer::timeout, this, &DynSettings::saveSettings);
    // Without a name at construction, as when QML sets properties afterwards, opening waits for
    // filenameChanged(). setFilename() lets a name be set only once, so the store is not opened
    // twice.
    if (!initLocalStorage())
        connect(this, &DynSettings::filenameChanged, this, &DynSettings::initLocalStorage);
}

DynSettings::~DynSettings()
{
    // Changes still waiting for the timer are written here, while the settings list and the
    // QSettings child still exist.
    m_saveTimer.stop();
    saveSettings();
}

DynSettings* DynSettings::qmlAttachedProperties(QObject* object) { return new DynSettings(object); }

void DynSettings::setFilename(const QString& filename)
{
    // A name is final once set, because the store is already bound to its file; even assigning the
    // same name again is logged as an error.
    if (!m_filename.isEmpty()) {
        FLOG_ERROR << "re-assigning filename is not supported." << flog::makeField("obj", toText(this));
        return;
    }
    if (filename == m_filename)
        return;
    m_filename = filename;
    emit filenameChanged();
}

QString DynSettings::filePath() const { return resolveSettingsFile(m_filename); }

// ---- members --------------------------------------------------------------

QQmlListProperty<Setting> DynSettings::data()
{
    // QML changes the list only through these functions, so objects declared inside a DynSettings
    // get the same connections and stored values as those appended from C++.
    return QQmlListProperty<Setting>(
        this, nullptr,
        [](QQmlListProperty<Setting>* list, Setting* setting) {
            static_cast<DynSettings*>(list->object)->appendSetting(setting);
        },
        [](QQmlListProperty<Setting>* list) -> qsizetype {
            return static_cast<DynSettings*>(list->object)->settingsCount();
        },
        [](QQmlListProperty<Setting>* list, qsizetype index) {
            return static_cast<DynSettings*>(list->object)->settingAt(static_cast<int>(index));
        },
        [](QQmlListProperty<Setting>* list) { static_cast<DynSettings*>(list->object)->clearSettings(); });
}

void DynSettings::appendSetting(Setting* setting)
{
    if (!setting)
        return;
    connect(setting, &Setting::keyChanged, this, qOverload<>(&DynSettings::initSetting));
    connect(setting, &Setting::typeChanged, this, qOverload<>(&DynSettings::initSetting));
    // Each change restarts the interval, so a burst of changes is saved once, after the last of
    // them.
    connect(setting, &Setting::valueChanged, &m_saveTimer, qOverload<>(&QTimer::start));
    // A member destroyed by its owner must not stay behind as a dangling pointer.
    connect(setting, &QObject::destroyed, this, [this, setting] { m_settings.removeAll(setting); });
    m_settings.append(setting);
    applyValueFromStorage(setting);
    emit dataChanged();
}

Setting* DynSettings::settingAt(int index) const
{
    return index >= 0 && index < m_settings.size() ? m_settings.at(index) : nullptr;
}

void DynSettings::clearSettings()
{
    for (Setting* setting : std::as_const(m_settings)) {
        // A setting is connected to two receivers, this object and the timer, and both links must
        // be cut. The settings are not deleted, and their keys stay in the file because saving
        // visits listed settings only.
        disconnect(setting, nullptr, this, nullptr);
        disconnect(setting, nullptr, &m_saveTimer, nullptr);
    }
    m_settings.clear();
    emit dataChanged();
}

Setting* DynSettings::setting(const QString& key) const
{
    for (Setting* setting : m_settings) {
        // With duplicate keys the setting appended first wins.
        if (setting->key() == key)
            return setting;
    }
    return nullptr;
}

void DynSettings::resetSettings()
{
    for (Setting* setting : std::as_const(m_settings))
        setting->reset();
}

void DynSettings::autoDiscoverSettings(Setting::Type type)
{
    if (type == Setting::Invalid) {
        FLOG_WARNING << "invalid setting type. Aborting." << flog::makeField("obj", toText(this))
                     << flog::makeField("type", type);
        return;
    }
    if (!m_localStorage) {
        FLOG_WARNING << "no localStorage. Aborting." << flog::makeField("obj", toText(this));
        return;
    }
    if (!m_settings.isEmpty()) {
        FLOG_WARNING << "auto-discovery of settings should only be run on an empty DynSettings instance. Some of your "
                        "settings might be reset to initial values!"
                     << flog::makeField("obj", toText(this));
    }
    // Every key in the file gets a setting of the one given type, owned by this object.
    // appendSetting() reads the stored value at once, so text that does not fit the type ends up
    // as that type's empty value.
    const QStringList keys = m_localStorage->allKeys();
    for (const QString& key : keys)
        appendSetting(new Setting(key, type, this));
}

// ---- storage --------------------------------------------------------------

bool DynSettings::initLocalStorage()
{
    if (m_localStorage) {
        FLOG_ERROR << "local settings storage already created" << flog::makeField("obj", toText(this));
        return false;
    }
    // Not an error: the name may still come, and filenameChanged() then leads back here.
    if (m_filename.isEmpty())
        return false;
    if (!utils::isPlainFileName(m_filename)) {
        FLOG_WARNING << "refused settings file name" << flog::makeField("obj", toText(this))
                     << flog::makeField("filename", m_filename);
        return false;
    }
    // Settings hold personal data: their folder is the user's own and closed to others.
    QString reason;
    if (utils::preparePrivateFolder(utils::settingsDir(), &reason) == utils::FolderCheck::Refused) {
        FLOG_WARNING << "refused settings directory" << flog::makeField("obj", toText(this))
                     << flog::makeField("directory", utils::scrubUserName(utils::settingsDir()))
                     << flog::makeField("reason", reason);
        return false;
    }
    m_localStorage = new QSettings(filePath(), QSettings::IniFormat, this);
    // Settings appended before the store existed have not seen the file yet, so they are filled
    // now, before localStorageReady() tells listeners that the values are in place.
    for (Setting* setting : std::as_const(m_settings))
        applyValueFromStorage(setting);
    emit localStorageReady();
    return true;
}

void DynSettings::initSetting(Setting* setting) { applyValueFromStorage(setting); }

void DynSettings::initSetting()
{
    // sender() is set only while a signal is being delivered, so this overload works as a slot;
    // direct callers use the one that takes the setting.
    auto* setting = qobject_cast<Setting*>(sender());
    if (!setting) {
        FLOG_ERROR << "failed to cast sender" << flog::makeField("obj", toText(this));
        return;
    }
    applyValueFromStorage(setting);
}

void DynSettings::applyValueFromStorage(Setting* setting)
{
    // Key and type may be set one after the other, and each change leads here. The read happens
    // once both are present; until then the setting keeps its value.
    if (bypassSettings || !m_localStorage || !setting || setting->type() == Setting::Invalid
        || setting->key().isEmpty())
        return;
    const QMetaType meta = Setting::metaTypeOf(setting->type());
    QVariant value = m_localStorage->value(setting->key());
    // An emptied list is stored as "@Invalid()", which reads back as nothing;
    // a present key therefore stands for the empty list, not for the default.
    if (!value.isValid() && isListType(setting->type()) && m_localStorage->contains(setting->key()))
        value = setting->type() == Setting::List ? QVariant(QVariantList()) : QVariant(QStringList());
    // INI entries come back as text, so a Bool stored as "true" is converted to true here. "yes"
    // does not fit and is replaced by the type's empty value, false. A missing key skips this step
    // and passes on an invalid variant.
    if (value.isValid() && value.metaType() != meta) {
        if (!storedValueFits(value, setting->type()) || !value.convert(meta)) {
            FLOG_WARNING << "Value type from disk or defaultValue is incompatible with Setting"
                         << flog::makeField("obj", toText(this)) << flog::makeField("setting", toText(setting))
                         << flog::makeField("value", value);
            value = QVariant(meta);
        }
    }
    setting->setValue(value);
}

void DynSettings::saveSettings()
{
    if (bypassSettings || !m_localStorage)
        return;
    const QString path = filePath();
    // Never written through a symbolic link or into something that is not a regular file: the values
    // stay in memory.
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isFile())) {
        if (!m_refusalLogged)
            FLOG_WARNING << "settings file is not a regular file, not writing it" << flog::makeField("obj", toText(this))
                         << flog::makeField("localSettingsFilepath", utils::scrubUserName(path))
                         << flog::makeField("symlink", info.isSymLink());
        // The timer can bring the same refusal back after every change, so it is logged once per
        // object.
        m_refusalLogged = true;
        return;
    }
    // Only this group's keys are rewritten: another group on the same file
    // keeps its keys.
    for (Setting* setting : std::as_const(m_settings)) {
        if (setting->type() == Setting::Invalid || setting->key().isEmpty())
            continue;
        const QVariant value = setting->value();
        QVariant defaultValue = setting->defaultValue();
        // Brought to the setting's type before comparing: a Bool whose default is the text "true"
        // then equals the value true and is not taken for a change.
        defaultValue.convert(Setting::metaTypeOf(setting->type()));
        // Only values that differ from the default are stored. Setting one back to its default
        // removes the key, and a later change of the default reaches everyone who never chose a
        // value.
        if (value.isValid() && defaultValue != value)
            m_localStorage->setValue(setting->key(), value);
        else if (m_localStorage->contains(setting->key()))
            m_localStorage->remove(setting->key());
    }
    // A new file starts with the owner's modes only; the save keeps the modes of the file it replaces.
    if (!info.exists() && !m_localStorage->allKeys().isEmpty()) {
        // Has to run before sync(), which would otherwise create the file with modes of its own.
        // O_EXCL makes the call fail if anything, a symbolic link included, has appeared at the
        // path since the check above.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }
    m_localStorage->sync();

    if (QFile::exists(path))
        utils::makeFilePrivate(path);
    // A file without keys is removed, so a group with nothing but defaults leaves none behind.
    // allKeys() covers the whole file, so keys of another group keep it in place.
    if (m_localStorage->allKeys().isEmpty() && QFile::exists(path) && !QFile::remove(path)) {
        FLOG_ERROR << "failed to remove empty ini file" << flog::makeField("obj", toText(this))
                   << flog::makeField("localSettingsFilepath", utils::scrubUserName(path));
    }
    checkErrorStatus();
}

// Needs an open store; saveSettings() has made sure of that before calling.
void DynSettings::checkErrorStatus()
{
    const char* message = nullptr;
    switch (m_localStorage->status()) {
    case QSettings::AccessError:
        message = "Access error in QSettings file";
        break;
    case QSettings::FormatError:
        message = "Format error in QSettings file";
        break;
    case QSettings::NoError:
        return;
    }
    FLOG_ERROR << message << flog::makeField("filename", utils::scrubUserName(m_localStorage->fileName()));
}

// ---- process-wide ---------------------------------------------------------

void DynSettings::setGlobalBypassSettings(bool bypass)
{
    // Values loaded before the switch stay as they are, and a save still waiting on a timer writes
    // nothing while the bypass is on.
    bypassSettings = bypass;
    FLOG_WARNING << "changing DynSettings bypass loading and saving" << flog::makeField("bypassSettings", bypass);
}

bool DynSettings::globalBypassSettings() { return bypassSettings; }

void DynSettings::purgeAllLocalSettingsFiles()
{
    QDir dir(utils::settingsDir());
    // Takes only *.ini files directly in the folder. Existing DynSettings objects are not told and
    // keep their values in memory.
    const QStringList files = dir.entryList({ QStringLiteral("*.ini") }, QDir::Files, QDir::Unsorted);
    for (const QString& file : files) {
        const QString path = dir.filePath(file);
        if (!QFile::remove(path)) {
            FLOG_ERROR << "failed to remove ini file from settings directory"
                       << flog::makeField("iniFile", utils::scrubUserName(path));
        }
    }
}

void DynSettings::migrateSettingsFile(const QString& source, const QString& target)
{
    if (source.isEmpty() || target.isEmpty() || source == target)
        return;
    const QString sourcePath = resolveSettingsFile(source);
    const QString targetPath = resolveSettingsFile(target);
    if (sourcePath.isEmpty() || targetPath.isEmpty())
        return;
    // An existing target wins and the source is then left where it is, so repeated calls do not
    // overwrite newer settings. Call it before a DynSettings opens the target, as an object
    // already loaded is not refreshed from here.
    if (!QFile::exists(targetPath) && QFile::exists(sourcePath))
        QFile::rename(sourcePath, targetPath);
}

// ---- text form ------------------------------------------------------------

std::ostream& operator<<(std::ostream& os, const DynSettings* settings)
{
    if (!settings)
        return os << "DynSettings[nullptr]";
    os << "DynSettings[filename=";
    flog::formatValue(os, settings->filename());
    os << ",localStorageLoaded=" << (settings->localStorageLoaded() ? "yes" : "no")
       << ",count=" << settings->settingsCount() << ']';
    return os;
}

// Gives the "obj" field of this class's log lines; a null pointer is allowed and yields
// DynSettings[nullptr].
std::string toText(const DynSettings* settings)
{
    auto os = flog::makeStream();
    os << settings;
    return std::move(os).str();
}
