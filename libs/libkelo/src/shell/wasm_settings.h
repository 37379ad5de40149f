// Browser capabilities asked by the user interface it shares with the browser
// edition. The desktop client has no browser behind it: every capability
// reads false and writes are ignored.
#pragma once

#include <QObject>

class WasmSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool webCodecsAvailable READ webCodecsAvailable CONSTANT)
    Q_PROPERTY(bool screenShareAvailable READ screenShareAvailable CONSTANT)
    Q_PROPERTY(bool customVideoEncoderEnabled READ customVideoEncoderEnabled WRITE setCustomVideoEncoderEnabled NOTIFY
            customVideoEncoderEnabledChanged)
    Q_PROPERTY(bool echoCancellation READ echoCancellation WRITE setEchoCancellation NOTIFY echoCancellationChanged)
    Q_PROPERTY(bool noiseSuppression READ noiseSuppression WRITE setNoiseSuppression NOTIFY noiseSuppressionChanged)
    Q_PROPERTY(bool autoGainControl READ autoGainControl WRITE setAutoGainControl NOTIFY autoGainControlChanged)

public:
    // QML may create its own; the application shares one.
    explicit WasmSettings(QObject* parent = nullptr);
    // The one instance, made on first use as a child of the application object.
    static WasmSettings* instance();

    bool webCodecsAvailable() const { return false; }
    bool screenShareAvailable() const { return false; }
    bool customVideoEncoderEnabled() const { return false; }
    bool echoCancellation() const { return false; }
    bool noiseSuppression() const { return false; }
    bool autoGainControl() const { return false; }

    void setCustomVideoEncoderEnabled(bool) { }
    void setEchoCancellation(bool) { }
    void setNoiseSuppression(bool) { }
    void setAutoGainControl(bool) { }

public slots:
    void refresh() { }

signals:
    void customVideoEncoderEnabledChanged(bool enabled);
    void echoCancellationChanged(bool enabled);
    void noiseSuppressionChanged(bool enabled);
    void autoGainControlChanged(bool enabled);
    void refreshRequested();
};
