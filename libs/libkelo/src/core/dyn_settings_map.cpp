/*
 * A configuration object collects file name, type and default, and a map copies them once in
 * setConfig(), loads one Setting for each key of the file and then forwards reads and writes to
 * the Setting of the selected key. The calls depend on each other: setConfig() has to succeed
 * before setKey() has an effect, and a key has to be selected before setValue() does. A call that
 * comes too early is logged and leaves the state as it was. Reading and writing the file is left
 * to the inner settings group.
 */
#include "core/dyn_settings_map.h"

#include "flog.h"

#include <ostream>

namespace {

// The value's type id; every type beyond Qt's built-ins counts as one id.
int builtinTypeId(const QVariant& value)
{
    // Ids of custom types are handed out at run time, so they are folded into QMetaType::User; a
    // built-in type such as QString keeps its own id.
    const int id = value.typeId();
    return id >= QMetaType::User ? QMetaType::User : id;
}

} // namespace

// ---- DynSettingsMapConfig ---------------------------------------------------

DynSettingsMapConfig::DynSettingsMapConfig(QObject* parent)
    : QObject(parent)
{
}

void DynSettingsMapConfig::setFilename(QString filename)
{
    // An empty name is refused without touching the name set before.
    if (filename.isEmpty()) {
        FLOG_ERROR << "invalid config filename" << flog::makeField("obj", toText(this));
        return;
    }
    m_filename = filename;
}

void DynSettingsMapConfig::setType(Setting::Type type)
{
    // Type and default may be assigned in either order: the first setter finds its counterpart
    // missing and only stores, the second one runs the conversion.
    m_type = type;
    if (m_defaultValue.isValid())
        validateDefaultValue();
}

void DynSettingsMapConfig::setDefaultValue(QVariant defaultValue)
{
    if (!defaultValue.isValid()) {
        FLOG_ERROR << "invalid default value" << flog::makeField("obj", toText(this))
                   << flog::makeField("defaultValue", defaultValue);
        return;
    }
    m_defaultValue = defaultValue;
    if (m_type != Setting::Invalid)
        validateDefaultValue();
}

void DynSettingsMapConfig::validateDefaultValue()
{
    const QMetaType meta = Setting::metaTypeOf(m_type);
    // The default already has the wanted built-in type, so there is nothing to convert.
    if (m_defaultValue.metaType() == meta && meta.id() < QMetaType::User)
        return;
    if (!m_defaultValue.convert(meta)) {
        FLOG_ERROR << "conversion failed" << flog::makeField("obj", toText(this));
        // Both fields are reset because a failed convert() can leave a null variant that still
        // counts as valid. With an invalid default, setConfig() refuses this configuration.
        m_type = Setting::Invalid;
        m_defaultValue = QVariant();
    }
}

std::ostream& operator<<(std::ostream& os, const DynSettingsMapConfig* config)
{
    if (!config)
        return os << "DynSettingsMapConfig[nullptr]";
    os << "DynSettingsMapConfig[filename=";
    flog::formatValue(os, config->filename());
    os << ",type=" << Setting::typeName(config->type()) << ",defaultValue=";
    flog::formatValue(os, config->defaultValue());
    return os << ']';
}

std::string toText(const DynSettingsMapConfig* config)
{
    auto os = flog::makeStream();
    os << config;
    return std::move(os).str();
}

// ---- DynSettingsMap ---------------------------------------------------------

DynSettingsMap::DynSettingsMap(QObject* parent)
    : QObject(parent)
    , m_settings(this)
{
}

QVariant DynSettingsMap::value() const
{
    // Before a configuration is accepted there is not even a default to return, so the caller gets
    // an invalid QVariant.
    if (!m_ready) {
        FLOG_ERROR << "config not set. Returning default QVariant." << flog::makeField("obj", this);
        return QVariant();
    }
    // Without a selected key the value reads as the configured default.
    return m_currentSetting ? m_currentSetting->value() : m_defaultValue;
}

void DynSettingsMap::setConfig(DynSettingsMapConfig* config)
{
    if (!config) {
        FLOG_ERROR << "rejecting nullptr as config" << flog::makeField("obj", this);
        return;
    }
    // The type is not checked here, so a configuration whose type was never assigned is accepted
    // as long as it has a file name and a default.
    if (config->filename().isEmpty() || !config->defaultValue().isValid()) {
        FLOG_ERROR << "rejecting invalid config" << flog::makeField("obj", this)
                   << flog::makeField("config", toText(config));
        return;
    }
    if (m_ready) {
        // The inner group takes one file for its life.
        FLOG_ERROR << "rejecting a second config" << flog::makeField("obj", this)
                   << flog::makeField("config", toText(config));
        return;
    }
    // The group needs its file name first, because discovery creates one member per key found in
    // that file. The members then get the default, since the group stores only values that differ
    // from it.
    m_settings.setFilename(config->filename());
    m_settings.autoDiscoverSettings(config->type());
    for (int i = 0; i < m_settings.settingsCount(); ++i)
        m_settings.settingAt(i)->setDefaultValue(config->defaultValue());
    m_config = config;
    m_filename = config->filename();
    m_type = config->type();
    m_defaultValue = config->defaultValue();
    // Set after all copies are made and before the signal, so that a handler of readyChanged can
    // already select a key.
    m_ready = true;
    emit readyChanged(true);
}

void DynSettingsMap::setKey(QString key)
{
    if (!m_ready) {
        FLOG_WARNING << "not ready yet. rejecting new key" << flog::makeField("obj", this)
                     << flog::makeField("key", key);
        return;
    }
    // Taken before the selection moves, since value() reads through m_currentSetting.
    const QVariant previousValue = value();
    if (key == m_key)
        return;
    const bool hadKey = !m_key.isEmpty();
    if (!key.isEmpty()) {
        // This replaces the old selection even when nothing is found, which gives
        // createCurrentSetting() the null m_currentSetting it insists on.
        m_currentSetting = m_settings.setting(key);
        if (!m_currentSetting)
            createCurrentSetting(key);
        FLOG_DEBUG << "currentSetting updated" << flog::makeField("obj", this)
                   << flog::makeField("currentSetting", toText(m_currentSetting));
    } else {
        // Only the selection is dropped; the Setting stays a member of the group and is found
        // again when its key returns.
        m_currentSetting = nullptr;
    }
    m_key = key;
    emit keyChanged(m_key);
    const QVariant newValue = value();
    // Moving from a key that holds 3 to a new key with default 0 announces 0; moving between two
    // keys that both hold 3 announces only the key.
    if (newValue != previousValue)
        emit valueChanged(newValue);
    // Changes only between no key and some key: "" to "a" emits true, "a" to "b" emits nothing,
    // "b" to "" emits false.
    if (hadKey != !m_key.isEmpty())
        emit acceptsValuesChanged(!m_key.isEmpty());
}

void DynSettingsMap::createCurrentSetting(const QString& key)
{
    if (key.isEmpty()) {
        FLOG_ERROR << "No key passed" << flog::makeField("obj", this);
        return;
    }
    if (m_currentSetting) {
        FLOG_ERROR << "_currentSetting already present" << flog::makeField("obj", this)
                   << flog::makeField("currentSetting", toText(m_currentSetting)) << flog::makeField("key", key);
        return;
    }
    if (!m_ready) {
        FLOG_ERROR << "_config not set" << flog::makeField("obj", this) << flog::makeField("key", key);
        return;
    }
    FLOG_DEBUG << "creating new entry" << flog::makeField("obj", this) << flog::makeField("key", key)
               << flog::makeField("filename", m_filename) << flog::makeField("defaultValue", m_defaultValue);
    auto* setting = new Setting(key, m_type, &m_settings);
    // Value and default start out equal, so a key that was merely selected adds nothing to the
    // file. Appending comes last because joining the group may replace the value with a stored
    // one.
    setting->setValue(m_defaultValue);
    setting->setDefaultValue(m_defaultValue);
    m_currentSetting = setting;
    m_settings.appendSetting(setting);
}

void DynSettingsMap::setValue(QVariant value)
{
    if (!m_ready) {
        FLOG_WARNING << "not ready yet. rejecting new value" << flog::makeField("obj", this)
                     << flog::makeField("value", value);
        return;
    }
    if (m_key.isEmpty() || !m_currentSetting) {
        FLOG_WARNING << "key is not set, cannot assign new value" << flog::makeField("obj", this)
                     << flog::makeField("value", value);
        return;
    }
    // Reached when the configuration was accepted without a type; there is then no value type to
    // compare with.
    if (m_type == Setting::Invalid) {
        FLOG_WARNING << "invalid type set, will not assign new value" << flog::makeField("obj", this)
                     << flog::makeField("key", m_key) << flog::makeField("value", value)
                     << flog::makeField("type", m_type);
        return;
    }
    // The types must match exactly and nothing is converted: the text "5" is refused where a
    // number is expected.
    if (builtinTypeId(value) != Setting::metaTypeOf(m_type).id()) {
        FLOG_WARNING << "incompatible value" << flog::makeField("obj", this)
                     << flog::makeField("type given", builtinTypeId(value)) << flog::makeField("type expected", m_type)
                     << flog::makeField("value", value);
        return;
    }
    // Assigning the current value again ends here without a signal.
    if (value == m_currentSetting->value())
        return;
    m_currentSetting->setValue(value);
    emit valueChanged(value);
}
