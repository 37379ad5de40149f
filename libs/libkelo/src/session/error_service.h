// Collects the failed backend calls that the services report and sends them
// to the platform's error-report service every 30 s while the platform
// channel is there: one entry per pair of service and error text (the first
// record of the pair) since the last successful report. Lives on its own
// thread; the report call blocks it up to its 2 s deadline.
//
// While reports fail the collection is bounded: at most maxCollectedErrors
// pairs are kept and further pairs are counted and dropped; every text field
// of a kept record is cut at maxFieldBytes bytes.
#pragma once

#include "backend/error_info.h"
#include "backend/grpc_shared_channel.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <string>

class ErrorService : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultReportInterval { 30000 };
    static constexpr int maxCollectedErrors = 100;
    static constexpr std::size_t maxFieldBytes = 1024;

    explicit ErrorService(std::chrono::milliseconds reportInterval = defaultReportInterval, QObject* parent = nullptr);
    ~ErrorService() override;

    // Read on the service's thread.
    bool isReportTimerActive() const { return m_reportTimer.isActive(); }
    std::chrono::milliseconds reportTimerRemaining() const { return m_reportTimer.remainingTimeAsDuration(); }
    std::chrono::milliseconds reportInterval() const { return m_reportInterval; }
    int collectedCount() const;

    // The build environment's name sent with every report, computed once.
    static const std::string& buildEnvironmentText();
    // |text| cut to at most |maxBytes| bytes, ending on a whole UTF-8 character.
    static std::string cutUtf8(const std::string& text, std::size_t maxBytes);

signals:
    void channelChanged();
    void tokenChanged();

public slots:
    void setChannel(GrpcSharedChannel channel);
    void setToken(QByteArray token);
    void onError(ErrorInfo info);
    void reportErrors();
    void updateReportTimer();

private:
    QMap<std::string, QMap<std::string, ErrorInfo>> m_errors;
    QTimer m_reportTimer;
    std::chrono::milliseconds m_reportInterval;
    GrpcSharedChannel m_channel;
    QByteArray m_token;
    // Distinct pairs dropped over the limit since the last report attempt.
    int m_droppedErrors = 0;
};
