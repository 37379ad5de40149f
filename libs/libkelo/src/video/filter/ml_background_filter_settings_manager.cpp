/*
 * Tracks one current settings object and republishes its record. setSettings() connects to the
 * object's signals and adopts its record; later edits arrive through setSettingsConfig(), which
 * announces only real differences. When the object is cleared or destroyed, the record falls back
 * to a default Config. The manager doesn't own the object. A file-level pointer enforces a single
 * instance, and the script file functions work independently of the settings.
 */
#include "video/filter/ml_background_filter_settings_manager.h"

#include "flog.h"
#include "utils.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <stdexcept>

namespace {

MLBackgroundFilterSettingsManager* s_instance = nullptr;

} // namespace

MLBackgroundFilterSettingsManager::MLBackgroundFilterSettingsManager(QObject* parent)
    : QObject(parent)
{
    // Thrown before s_instance is assigned; a constructor that throws doesn't run its own
    // destructor, so the first instance stays registered.
    if (s_instance)
        throw std::runtime_error("can only have a single instance of MLBackgroundFilterSettingsManager");
    s_instance = this;
}

MLBackgroundFilterSettingsManager::~MLBackgroundFilterSettingsManager()
{
    // Withdrawn, so instance() never hands out a destroyed manager.
    if (s_instance == this)
        s_instance = nullptr;
}

MLBackgroundFilterSettingsManager* MLBackgroundFilterSettingsManager::instance()
{
    if (!s_instance)
        FLOG_ERROR << "no MLBackgroundFilterSettingsManager instantiated";
    return s_instance;
}

QString MLBackgroundFilterSettingsManager::jsFilePath()
{
    static const QString path = QDir(utils::dataPath()).filePath(QStringLiteral("corvane_imgproc.js"));
    return path;
}

void MLBackgroundFilterSettingsManager::setUseJSProcessing(bool useJSProcessing)
{
    if (m_useJSProcessing == useJSProcessing)
        return;
    m_useJSProcessing = useJSProcessing;
    emit useJSProcessingChanged(m_useJSProcessing);
}

void MLBackgroundFilterSettingsManager::setSettings(MLBackgroundFilterSettings* settings)
{
    if (m_settings.data() == settings)
        return;
    // Drops both connections to the previous object; otherwise its later edits or its destruction
    // would still overwrite the record. m_settings is a QPointer, so an object already destroyed
    // reads as null and is skipped.
    if (m_settings)
        disconnect(m_settings.data(), nullptr, this, nullptr);
    m_settings = settings;

    MLBackgroundFilterSettings::Config config;
    if (settings) {
        connect(settings, &MLBackgroundFilterSettings::configChanged, this,
            &MLBackgroundFilterSettingsManager::setSettingsConfig);
        connect(settings, &QObject::destroyed, this, &MLBackgroundFilterSettingsManager::onSettingsDestroyed);
        config = settings->config();
    }
    // Switching between two objects with equal records emits only settingsChanged. When the
    // records differ, the new one is stored first and settingsConfigChanged goes out before
    // settingsChanged.
    if (!(config == m_config)) {
        m_config = config;
        emit settingsConfigChanged(m_config);
    }
    emit settingsChanged();
}

void MLBackgroundFilterSettingsManager::onSettingsDestroyed()
{
    // Qt clears QPointers before it emits destroyed, so m_settings is already null here and the
    // dying object isn't touched.
    setSettingsConfig(MLBackgroundFilterSettings::Config {});
}

void MLBackgroundFilterSettingsManager::setSettingsConfig(const MLBackgroundFilterSettings::Config& config)
{
    if (config == m_config)
        return;
    m_config = config;
    emit settingsConfigChanged(m_config);
}

void MLBackgroundFilterSettingsManager::openJSFile()
{
    const QFileInfo file(jsFilePath());
    if (!file.exists())
        return;
    // absolutePath() is the directory without the file name; absoluteFilePath() would hand the
    // script itself to the desktop.
    QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath()));
}

void MLBackgroundFilterSettingsManager::saveContentToJSFile(const QString& content)
{
    QFile file(jsFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        FLOG_ERROR << "failed to open js file for writing" << flog::makeField("obj", this)
                   << flog::makeField("filePath", file.fileName());
        return;
    }
    file.write(content.toUtf8());
    file.close();
}
