/*
 * Gathers error records in a map of service to error text to record and sends them in one call
 * when the report timer fires. onError() fills the map, reportErrors() empties it after a
 * successful call, and the channel decides whether the timer runs at all.
 */
#include "session/error_service.h"

#include "backend/calls/error_service_calls.h"
#include "flog.h"
#include "shell/app_info.h"
#include "shell/build_env.h"

namespace {

flog::field objField() { return flog::makeField("obj", "ErrorService"); }

} // namespace

// The timer is a child of this object, so it follows when the service is moved to another thread.
ErrorService::ErrorService(std::chrono::milliseconds reportInterval, QObject* parent)
    : QObject(parent)
    , m_reportTimer(this)
    , m_reportInterval(reportInterval)
{
    connect(&m_reportTimer, &QTimer::timeout, this, &ErrorService::reportErrors);
    connect(this, &ErrorService::channelChanged, this, &ErrorService::updateReportTimer);
}

ErrorService::~ErrorService() { FLOG_DEBUG << "error service destroyed" << objField(); }

const std::string& ErrorService::buildEnvironmentText()
{
    static const std::string text = buildEnvName(AppInfo::buildEnv()).toStdString();
    return text;
}

// Example: the bytes 61 C3 A9 cut to 2 would split the second character. The byte at index 2 is a
// continuation byte, so end steps back to 1 and only 61 remains.
std::string ErrorService::cutUtf8(const std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = maxBytes;
    // Never end inside a character: step back over continuation bytes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

int ErrorService::collectedCount() const
{
    int count = 0;
    for (const auto& texts : m_errors)
        count += static_cast<int>(texts.size());
    return count;
}

void ErrorService::setChannel(GrpcSharedChannel channel)
{
    if (channel == m_channel)
        return;
    m_channel = std::move(channel);
    emit channelChanged();
}

void ErrorService::setToken(QByteArray token)
{
    if (token == m_token)
        return;
    m_token = token;
    emit tokenChanged();
}

void ErrorService::onError(ErrorInfo info)
{
    // Cutting comes first because the cut service and error texts are the map's keys; two long
    // errors that differ only after the limit count as one.
    for (std::string* field :
        { &info.service, &info.method, &info.endpoint, &info.endpointIP, &info.status, &info.requestId, &info.error })
        *field = cutUtf8(*field, maxFieldBytes);

    // A known pair returns before the limit check, so repeats of kept errors are not counted as
    // dropped.
    const auto service = m_errors.constFind(info.service);
    if (service != m_errors.constEnd() && service->contains(info.error))
        return;
    if (collectedCount() >= maxCollectedErrors) {
        ++m_droppedErrors;
        return;
    }
    m_errors[info.service].insert(info.error, info);
}

void ErrorService::reportErrors()
{
    if (m_errors.isEmpty())
        return;
    if (!m_channel) {
        FLOG_ERROR << "aborting error report call due to channel is nullptr" << objField();
        return;
    }
    QList<ErrorInfo> records;
    for (const auto& texts : std::as_const(m_errors)) {
        for (const auto& info : texts)
            records.append(info);
    }
    if (m_droppedErrors > 0) {
        FLOG_WARNING << "dropped service errors over the collection limit" << objField()
                     << flog::makeField("dropped", m_droppedErrors) << flog::makeField("limit", maxCollectedErrors);
    }
    FLOG_DEBUG << "reporting service errors" << objField() << flog::makeField("count", records.size())
               << flog::makeField("errors", records) << flog::makeField("dropped", m_droppedErrors);
    m_droppedErrors = 0;
    // The constructor performs the call and throws on failure. The map is cleared only after it
    // returns, so the records of a failed report go out again with the next one.
    try {
        errorService::ReportRPC call(m_channel, m_token, buildEnvironmentText(), records);
        m_errors.clear();
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on error report" << objField());
    }
    // Restarts the full interval from the end of the call, whether it succeeded or not.
    updateReportTimer();
}

void ErrorService::updateReportTimer()
{
    if (m_channel)
        m_reportTimer.start(m_reportInterval);
    else
        m_reportTimer.stop();
}
