/*
 * Runs a realtime and a video channel side by side and folds their states into one running flag,
 * one error flag and one finished signal. Both channels report to handleChannelStateChange, which
 * ends the run only when neither is checking any more.
 */
#include "netcheck/port_checker.h"

#include "flog.h"
#include "kelo_config.h"

namespace {

// Written and read on the main thread only.
bool enabledFlag = true;

const QString kRealtimeLabel = QStringLiteral("_kelocheck-ssl._tcp");
const QString kVideoLabel = QStringLiteral("_kelocheck-video-ssl._tcp");

} // namespace

PortChecker::PortChecker(bool production, PortCheckerDnsCache* cache, QObject* parent)
    : IPortChecker(parent)
    , m_realtime(QStringLiteral("realtime"), srvName(kRealtimeLabel, production), cache, this)
    , m_video(QStringLiteral("video"), srvName(kVideoLabel, production), cache, this)
{
    connect(&m_realtime, &PortCheckerChannel::stateChanged, this, &PortChecker::handleChannelStateChange);
    connect(&m_video, &PortCheckerChannel::stateChanged, this, &PortChecker::handleChannelStateChange);
}

PortChecker::PortChecker(QObject* parent)
    : PortChecker(true, nullptr, parent)
{
}

// Takes effect at the next start; a run already under way goes on.
void PortChecker::setEnabled(bool enabled)
{
    if (enabled == enabledFlag)
        return;
    enabledFlag = enabled;
    if (enabled)
        FLOG_WARNING << "PortChecker re-enabled";
    else
        FLOG_WARNING << "PortChecker disabled";
}

bool PortChecker::isEnabled() { return enabledFlag; }

QString PortChecker::srvName(const QString& label, bool production)
{
    const QString zone
        = production ? QStringLiteral(CORVANE_CHECK_DNS_ZONE) : QStringLiteral(CORVANE_CHECK_DNS_ZONE_STAGING);
    // The closing dot makes the name fully qualified, so no search domain is appended: the label
    // "_kelocheck-ssl._tcp" and a zone "example" give "_kelocheck-ssl._tcp.example.".
    return label + QLatin1Char('.') + zone + QLatin1Char('.');
}

void PortChecker::setTaskSettings(const PortCheckerTaskSettings& settings)
{
    m_realtime.setTaskSettings(settings);
    m_video.setTaskSettings(settings);
}

void PortChecker::start()
{
    if (running()) {
        FLOG_ERROR << "cannot start again because channel tests are still running" << flog::makeField("obj", this)
                   << flog::makeField("realtime", m_realtime.state()) << flog::makeField("video", m_video.state());
        return;
    }
    if (enabledFlag) {
        m_realtime.start();
        m_video.start();
        return;
    }
    // Goes through a whole run, so listeners see running rise and fall and get finished(true)
    // before start returns. The error of an earlier run is cleared before the fall.
    setRunning(true);
    setError(false);
    setRunning(false);
    FLOG_DEBUG << "PortChecker is disabled... will pretend success" << flog::makeField("obj", this);
}

void PortChecker::handleChannelStateChange()
{
    const bool running
        = m_realtime.state() == PortCheckerChannel::Checking || m_video.state() == PortCheckerChannel::Checking;
    FLOG_DEBUG << "port checker state changed" << flog::makeField("obj", this)
               << flog::makeField("realtimeState", m_realtime.state()) << flog::makeField("videoState", m_video.state())
               << flog::makeField("isRunning", running);
    // The error must be set before running falls, because setRunning reads it for finished. If
    // realtime has failed while video is still checking, nothing is decided yet; once video
    // passes, the error is set and finished(false) follows.
    if (!running)
        setError(m_realtime.state() == PortCheckerChannel::Failed || m_video.state() == PortCheckerChannel::Failed);
    if (running != m_running)
        setRunning(running);
}

void PortChecker::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    emit runningChanged(running);
    if (!running)
        emit finished(!m_error);
}

void PortChecker::setError(bool error)
{
    if (error == m_error)
        return;
    m_error = error;
    emit errorChanged(error);
}
