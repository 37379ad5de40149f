// One series of a live graph: a fixed number of float samples, oldest first,
// that scrolls by one sample per update. A sampling timer (every 33 ms by
// default) appends "inputValue"; without the timer every new input value is
// one sample. Optional statistics cover the samples that are not exactly 0.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class GraphData : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool debug READ debug WRITE setDebug NOTIFY debugChanged)
    Q_PROPERTY(float inputValue READ inputValue WRITE setInputValue NOTIFY inputValueChanged)
    Q_PROPERTY(int bufferSize READ bufferSize WRITE setBufferSize NOTIFY bufferSizeChanged)
    Q_PROPERTY(int forcedUpdateInterval READ forcedUpdateInterval WRITE setForcedUpdateInterval NOTIFY
            forcedUpdateIntervalChanged)
    Q_PROPERTY(bool enableStatistics READ enableStatistics WRITE setEnableStatistics NOTIFY enableStatisticsChanged)
    Q_PROPERTY(QList<float> dataset READ dataset NOTIFY datasetUpdated)
    Q_PROPERTY(float average READ average NOTIFY statisticsChanged)
    Q_PROPERTY(float max READ maxValue NOTIFY statisticsChanged)
    Q_PROPERTY(float min READ minValue NOTIFY statisticsChanged)
    Q_PROPERTY(QString statistics READ statistics NOTIFY statisticsChanged)
    Q_PROPERTY(bool updatesEnabled READ updatesEnabled WRITE setUpdatesEnabled NOTIFY updatesEnabledChanged)

public:
    // The largest buffer a binding may ask for.
    static constexpr int maxBufferSize = 1'000'000;

    explicit GraphData(QObject* parent = nullptr);

    bool debug() const { return m_debug; }
    void setDebug(bool debug);
    float inputValue() const { return m_inputValue; }
    Q_INVOKABLE void setInputValue(float value);
    int bufferSize() const { return m_bufferSize; }
    void setBufferSize(int size);
    int forcedUpdateInterval() const { return m_forcedUpdateInterval; }
    void setForcedUpdateInterval(int ms);
    bool enableStatistics() const { return m_enableStatistics; }
    void setEnableStatistics(bool enable);
    const QList<float>& dataset() const { return m_dataset; }
    float average() const { return m_average; }
    float maxValue() const { return m_max; }
    float minValue() const { return m_min; }
    QString statistics() const;
    bool updatesEnabled() const { return m_updatesEnabled; }
    void setUpdatesEnabled(bool enabled);

    // For tests: the sampling timer.
    const QTimer& samplingTimer() const { return m_timer; }

public slots:
    // Refills the samples with zeros and clears the statistics.
    void initDataset();
    // Appends the input value as the newest sample.
    void update();

signals:
    void debugChanged();
    void inputValueChanged();
    void bufferSizeChanged();
    void forcedUpdateIntervalChanged();
    void enableStatisticsChanged();
    void statisticsChanged();
    void datasetUpdated();
    void updatesEnabledChanged();

private:
    void fillWithZeros();
    void computeStatistics();

    QList<float> m_dataset;
    QTimer m_timer;
    float m_inputValue = 0.0f;
    float m_average = 0.0f;
    float m_max = 0.0f;
    float m_min = 0.0f;
    int m_bufferSize = 600;
    int m_forcedUpdateInterval = 33;
    bool m_debug = false;
    bool m_enableStatistics = false;
    bool m_updatesEnabled = true;
};
