// The tuning values of one VP8/VP9 encoder that the user interface may set:
// temporal scalability and four libvpx controls. Every change is published
// as one complete record; values with a range are clamped, and a clamp is
// logged.
#pragma once

#include <QMetaType>
#include <QObject>

// Keeps all settings in one Config and exposes each as a property with its own setter. The
// properties share a single change signal, so changing sharpness also makes bindings on cpuUsed
// read again. A listener receives the full record and need not collect single values. Setting a
// value that equals the stored one emits nothing.
class VpxConfig : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool temporalScalabilityEnabled READ temporalScalabilityEnabled WRITE setTemporalScalabilityEnabled
            NOTIFY configChanged)
    Q_PROPERTY(int staticThreshold READ staticThreshold WRITE setStaticThreshold NOTIFY configChanged)
    Q_PROPERTY(int sharpness READ sharpness WRITE setSharpness NOTIFY configChanged)
    Q_PROPERTY(int cpuUsed READ cpuUsed WRITE setCpuUsed NOTIFY configChanged)
    Q_PROPERTY(VP8ScreenContentMode vp8ScreenContentMode READ vp8ScreenContentMode WRITE setVp8ScreenContentMode NOTIFY
            configChanged)
    Q_PROPERTY(VP8NoiseSensitivity vp8NoiseSensitivity READ vp8NoiseSensitivity WRITE setVp8NoiseSensitivity NOTIFY
            configChanged)

public:
    // Unscoped, so the limits convert to int and go straight into correctValue().
    enum MinMaxEnums {
        StaticThresholdMin = 0,
        StaticThresholdMax = 1000,
        SharpnessMin = 0,
        SharpnessMax = 7,
        CpuUsedMin = -16,
        CpuUsedMax = 16,
    };
    // Q_ENUM puts the limits in the meta-object, where a user interface can read them instead of
    // repeating the numbers.
    Q_ENUM(MinMaxEnums)

    enum VP8ScreenContentMode {
        // The numbers match the levels libvpx defines for its VP8 screen content control, so they
        // must not be renumbered.
        VP8ScreenContentMode_Off = 0,
        VP8ScreenContentMode_On = 1,
        VP8ScreenContentMode_OnAggressively = 2,
    };
    Q_ENUM(VP8ScreenContentMode)

    enum VP8NoiseSensitivity {
        // These also follow libvpx's numbering for VP8 noise sensitivity.
        VP8NoiseSensitivity_Off = 0,
        VP8NoiseSensitivity_OnOnlyY = 1,
        VP8NoiseSensitivity_OnYUV = 2,
        VP8NoiseSensitivity_OnYUVAggressive = 3,
        VP8NoiseSensitivity_Adaptive = 4,
    };
    Q_ENUM(VP8NoiseSensitivity)

    enum VP9NoiseSensitivity {
        VP9NoiseSensitivity_Off = 0,
        VP9NoiseSensitivity_On = 1,
    };
    Q_ENUM(VP9NoiseSensitivity)

    struct Config {
        bool temporalScalabilityEnabled = false;
        // The default is also the upper limit, so the threshold can only be lowered from here.
        int staticThreshold = 1000;
        int sharpness = 0;
        int cpuUsed = 5;
        VP8ScreenContentMode vp8ScreenContentMode = VP8ScreenContentMode_Off;
        VP8NoiseSensitivity vp8NoiseSensitivity = VP8NoiseSensitivity_Off;
        VP9NoiseSensitivity vp9NoiseSensitivity = VP9NoiseSensitivity_Off;

        // The defaulted comparison covers every field, including any added later.
        bool operator==(const Config&) const = default;
    };

    explicit VpxConfig(QObject* parent = nullptr);

    // Returns a copy, so a caller's snapshot does not follow later changes.
    Config config() const { return m_config; }

    bool temporalScalabilityEnabled() const { return m_config.temporalScalabilityEnabled; }
    void setTemporalScalabilityEnabled(bool enabled);
    int staticThreshold() const { return m_config.staticThreshold; }
    // Limited before it is compared: on a fresh object 1500 becomes 1000, which logs a warning but
    // emits nothing because 1000 is already stored.
    void setStaticThreshold(int value);
    int sharpness() const { return m_config.sharpness; }
    void setSharpness(int value);
    int cpuUsed() const { return m_config.cpuUsed; }
    // Negative values are allowed down to -16, so -20 is stored as -16.
    void setCpuUsed(int value);
    VP8ScreenContentMode vp8ScreenContentMode() const { return m_config.vp8ScreenContentMode; }
    void setVp8ScreenContentMode(VP8ScreenContentMode mode);
    VP8NoiseSensitivity vp8NoiseSensitivity() const { return m_config.vp8NoiseSensitivity; }
    void setVp8NoiseSensitivity(VP8NoiseSensitivity sensitivity);

    // |value| limited to min..max; a correction is logged at WARN.
    static int correctValue(const char* name, int min, int value, int max);

signals:
    // The type is spelled with its class, matching the name registered in registerVideoTypes().
    void configChanged(VpxConfig::Config config);

private:
    // The body is in the .cpp file, so calls to it belong there as well.
    template <class T> void store(T& field, T value);

    Config m_config;
};

// Has to stand at global scope after the complete type; it lets a QVariant hold a Config.
Q_DECLARE_METATYPE(VpxConfig::Config)
