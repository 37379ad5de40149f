// Keeps the background filter's settings in force: follows the settings
// object the user interface hands over and announces every change of the
// record through settingsConfigChanged (the camera handler follows it from
// its own thread). Also writes and shows the user's image-processing script
// file. Exactly one exists, made by the application object.
#pragma once

#include "video/filter/ml_background_filter_settings.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class MLBackgroundFilterSettingsManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool useJSProcessing READ useJSProcessing WRITE setUseJSProcessing NOTIFY useJSProcessingChanged)
    Q_PROPERTY(QByteArray jsContent READ jsContent NOTIFY jsContentChanged)
    Q_PROPERTY(MLBackgroundFilterSettings* settings READ settings WRITE setSettings NOTIFY settingsChanged)

public:
    // Throws std::runtime_error when an instance exists already.
    explicit MLBackgroundFilterSettingsManager(QObject* parent = nullptr);
    ~MLBackgroundFilterSettingsManager() override;

    // The instance; null (with an ERRO) while none exists.
    static MLBackgroundFilterSettingsManager* instance();

    // The user's script file, "corvane_imgproc.js" in the data directory.
    static QString jsFilePath();

    bool useJSProcessing() const { return m_useJSProcessing; }
    void setUseJSProcessing(bool useJSProcessing);
    QByteArray jsContent() const { return m_jsContent; }
    MLBackgroundFilterSettings* settings() const { return m_settings; }
    void setSettings(MLBackgroundFilterSettings* settings);
    const MLBackgroundFilterSettings::Config& settingsConfig() const { return m_config; }

    // Shows the script file in the file manager (its folder is opened, never
    // the script itself, which the desktop might run); nothing when it is missing.
    Q_INVOKABLE void openJSFile();
    // Writes |content| as UTF-8 to the script file, replacing what it held.
    Q_INVOKABLE void saveContentToJSFile(const QString& content);

public slots:
    void setSettingsConfig(const MLBackgroundFilterSettings::Config& config);

signals:
    void useJSProcessingChanged(bool useJSProcessing);
    void jsContentChanged(QByteArray content, QString filename);
    void settingsConfigChanged(MLBackgroundFilterSettings::Config config);
    void settingsChanged();

private:
    void onSettingsDestroyed();

    bool m_useJSProcessing = false;
    QByteArray m_jsContent;
    QPointer<MLBackgroundFilterSettings> m_settings;
    MLBackgroundFilterSettings::Config m_config;
};
