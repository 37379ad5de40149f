// The interface's plain-blur settings. Every property change leads, one turn
// of the event loop later, to one backgroundBlurSettingsInfoChanged carrying
// the values current at that time.
#pragma once

#include "capture/background_blur_settings_info.h"

#include <QObject>

// Keeps all properties in one BackgroundBlurSettingsInfo, so getters, setters and the combined
// signal work on the same values. Use it on the thread it lives on, as nothing here locks.
class BackgroundBlurSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool blurTwice READ blurTwice WRITE setBlurTwice NOTIFY blurTwiceChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(int scaleDownFactor READ scaleDownFactor WRITE setScaleDownFactor NOTIFY scaleDownFactorChanged)
    Q_PROPERTY(bool smoothDownscale READ smoothDownscale WRITE setSmoothDownscale NOTIFY smoothDownscaleChanged)
    Q_PROPERTY(bool smoothUpscale READ smoothUpscale WRITE setSmoothUpscale NOTIFY smoothUpscaleChanged)
    Q_PROPERTY(int cutoutSizeFactor READ cutoutSizeFactor WRITE setCutoutSizeFactor NOTIFY cutoutSizeFactorChanged)
    Q_PROPERTY(int cutoutXOffset READ cutoutXOffset WRITE setCutoutXOffset NOTIFY cutoutXOffsetChanged)
    Q_PROPERTY(int cutoutYOffset READ cutoutYOffset WRITE setCutoutYOffset NOTIFY cutoutYOffsetChanged)

public:
    // Emits nothing for the initial values; a receiver that needs them reads info().
    explicit BackgroundBlurSettings(QObject* parent = nullptr);

    // Refers to the live settings, which setters change ahead of the combined signal. Copy it to
    // keep a snapshot.
    const BackgroundBlurSettingsInfo& info() const { return m_info; }

    bool enabled() const { return m_info.enabled; }
    bool blurTwice() const { return m_info.blurTwice; }
    double radius() const { return m_info.radius; }
    int scaleDownFactor() const { return m_info.scaleDownFactor; }
    bool smoothDownscale() const { return m_info.smoothDownscale; }
    bool smoothUpscale() const { return m_info.smoothUpscale; }
    int cutoutSizeFactor() const { return m_info.cutoutSizeFactor; }
    int cutoutXOffset() const { return m_info.cutoutXOffset; }
    int cutoutYOffset() const { return m_info.cutoutYOffset; }

    // The setters do not limit ranges; the processor does that when it uses the values.
    void setEnabled(bool value);
    void setBlurTwice(bool value);
    void setRadius(double value);
    void setScaleDownFactor(int value);
    void setSmoothDownscale(bool value);
    void setSmoothUpscale(bool value);
    void setCutoutSizeFactor(int value);
    void setCutoutXOffset(int value);
    void setCutoutYOffset(int value);

signals:
    // Emitted from inside the setter. A new property's signal must also join the list in the
    // constructor, or its changes will not lead to the combined signal.
    void enabledChanged();
    void blurTwiceChanged();
    void radiusChanged();
    void scaleDownFactorChanged();
    void smoothDownscaleChanged();
    void smoothUpscaleChanged();
    void cutoutSizeFactorChanged();
    void cutoutXOffsetChanged();
    void cutoutYOffsetChanged();
    // Passed by value, so a receiver on another thread gets its own copy. The same values may
    // arrive several times in a row.
    void backgroundBlurSettingsInfoChanged(BackgroundBlurSettingsInfo backgroundBlurSettingsInfo);

public slots:
    // Calling this directly sends the current settings at once.
    void onBackgroundBlurPropertyChanged();

private:
    // Defined in the source file, so it can only be used there.
    template <class T>
    void update(T BackgroundBlurSettingsInfo::*field, T value, void (BackgroundBlurSettings::*signal)());

    BackgroundBlurSettingsInfo m_info;
};
