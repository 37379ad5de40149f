// Adapts the bitrate of one video upstream to what the connection carries:
// while the stream's quality or latency shows trouble the meter is saturated
// and cuts the selected bitrate by a quarter, at most once per downgrade
// interval; afterwards it climbs back towards the target in growing steps, at
// most once per upgrade interval.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <cstdint>

class BandwidthMeter : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool saturated READ saturated NOTIFY saturatedChanged)
    Q_PROPERTY(double streamLatency READ streamLatency WRITE setStreamLatency NOTIFY streamLatencyChanged)
    Q_PROPERTY(double streamQuality READ streamQuality WRITE setStreamQuality NOTIFY streamQualityChanged)
    Q_PROPERTY(int targetBitrate READ targetBitrate WRITE setTargetBitrate NOTIFY targetBitrateChanged)
    Q_PROPERTY(int selectedBitrate READ selectedBitrate NOTIFY selectedBitrateChanged)

public:
    struct Config {
        int64_t actionInterval = 250; // ms between actions while the meter works
        int64_t downgradeInterval = 1500; // ms from a downgrade to the next
        int64_t upgradeInterval = 4000; // ms from a downgrade, upgrade or saturation to the next upgrade
    };

    static constexpr int bitrateFloor = 500;
    static constexpr double qualityThreshold = 50.0;
    static constexpr double latencyThreshold = 600.0;
    static constexpr double downgradeFactor = 0.75;
    static constexpr double incrementGrowth = 1.4;
    static constexpr int minIncrement = 4000;
    static constexpr int maxIncrement = 100000;

    // With the default config (the QML element's).
    explicit BandwidthMeter(QObject* parent = nullptr);
    // Throws flog::exception for an action interval below 1.
    BandwidthMeter(QObject* parent, Config config);

    bool enabled() const { return m_enabled; }
    bool saturated() const { return m_saturated; }
    double streamLatency() const { return m_streamLatency; }
    double streamQuality() const { return m_streamQuality; }
    int targetBitrate() const { return m_targetBitrate; }
    int selectedBitrate() const { return m_selectedBitrate; }
    int bitrateIncrement() const { return m_bitrateIncrement; }
    bool isActing() const { return m_timer.isActive(); }

    void setEnabled(bool enabled);
    void setStreamLatency(double latency);
    void setStreamQuality(double quality);
    void setTargetBitrate(int bitrate);

public slots:
    void reset();
    void determineAction();
    void updateSaturation();

signals:
    void enabledChanged(bool value);
    void saturatedChanged(bool value);
    void streamLatencyChanged(double value);
    void streamQualityChanged(double value);
    void targetBitrateChanged(int bitrate);
    void selectedBitrateChanged(int bitrate);

private:
    // Stores max(500, min(max(target, 500), value)) when it differs.
    void select(int64_t value);
    int bounded(int64_t value) const;
    void downgrade();
    void upgrade();
    void startActing();

    Config m_config;
    bool m_enabled = true;
    bool m_saturated = false;
    double m_streamLatency = 0.0;
    double m_streamQuality = 0.0;
    int m_targetBitrate = 0;
    int m_selectedBitrate = 0;
    int m_bitrateIncrement = maxIncrement;
    QTimer m_timer;
    QDateTime m_nextDowngrade;
    QDateTime m_nextUpgrade;
};
