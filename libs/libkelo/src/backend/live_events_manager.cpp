/*
 * Funnels input changes, refresh requests and retries into one single-shot timer whose timeout
 * runs updateService. That method either stops the current reader or creates a new one, never both
 * in one pass, so a replacement takes two: the stopped reader's finished signal leads to
 * onServiceFinished, which clears m_service and starts the timer again. Missing inputs end the
 * cycle until one of them changes or a refresh is requested.
 */
#include "backend/live_events_manager.h"

#include "flog.h"
#include "backend/room_events_service.h"
#include "utils.h"

LiveEventsManager::LiveEventsManager(ShutdownRegistry* registry, Factory factory, int limit, QObject* parent)
    : QObject(parent)
    , m_monitor(registry, this)
    , m_factory(factory ? std::move(factory) : Factory(&createRoomEventsService))
    , m_rateMonitor(limit, this)
    , m_updateTimer(this)
{
    // Starting a running QTimer restarts it, so at most one update is pending. With a channel at 0
    // ms, a token at 40 ms and a room at 80 ms, one update runs at about 180 ms.
    m_updateTimer.setSingleShot(true);
    connect(&m_updateTimer, &QTimer::timeout, this, &LiveEventsManager::updateService);
    connect(this, &LiveEventsManager::enabledChanged, this, &LiveEventsManager::delayUpdateService);
    connect(this, &LiveEventsManager::channelChanged, this, &LiveEventsManager::delayUpdateService);
    connect(this, &LiveEventsManager::tokenChanged, this, &LiveEventsManager::delayUpdateService);
    connect(this, &LiveEventsManager::roomIdChanged, this, &LiveEventsManager::delayUpdateService);
    connect(this, &LiveEventsManager::refreshService, this, &LiveEventsManager::forceUpdateService);
    connect(&m_monitor, &ShutdownMonitor::shutdownRequested, this, &LiveEventsManager::onShutdownRequested);
}

// The empty factory selects createRoomEventsService, and 10 is the number of clean ends per window
// that are followed by an immediate reconnect.
LiveEventsManager::LiveEventsManager(ShutdownRegistry* registry, QObject* parent)
    : LiveEventsManager(registry, {}, 10, parent)
{
}

LiveEventsManager::~LiveEventsManager()
{
    // A reader still streaming winds down on its own thread and goes with it.
    if (RoomEventsServiceBase* service = std::exchange(m_service, nullptr)) {
        service->stop();
        utils::deleteInItsThread(service, { this, &m_monitor });
    }
}

void LiveEventsManager::setEnabled(bool enabled)
{
    // Switching off takes the same delayed path as the other inputs, so a running reader is
    // stopped by the next updateService and not here.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    FLOG_DEBUG << "LiveEventsManager enabled changed" << flog::makeField("obj", this)
               << flog::makeField("enabled", enabled);
    emit enabledChanged();
}

void LiveEventsManager::setChannel(GrpcSharedChannel channel)
{
    if (channel == m_channel)
        return;
    m_channel = std::move(channel);
    emit channelChanged();
}

void LiveEventsManager::setToken(QByteArray token)
{
    if (token == m_token)
        return;
    m_token = std::move(token);
    emit tokenChanged();
}

void LiveEventsManager::setRoomId(QString roomId)
{
    if (roomId == m_roomId)
        return;
    // A running reader keeps the room it was created with; the change takes effect by replacing
    // the reader.
    m_roomId = std::move(roomId);
    emit roomIdChanged();
}

// This also replaces a pending retry pause: an input change during a 2000 ms wait brings the
// attempt forward to 100 ms from now.
void LiveEventsManager::delayUpdateService() { m_updateTimer.start(m_delays.inputChange); }

void LiveEventsManager::forceUpdateService() { m_updateTimer.start(std::chrono::milliseconds(0)); }

void LiveEventsManager::updateService()
{
    // m_service stays set until finished arrives, so no second reader is created beside one that
    // is winding down. Further updates in that time call stop() on the same reader again.
    if (m_service) {
        FLOG_INFO << "cancelling running RoomEventsService" << flog::makeField("obj", this);
        m_service->stop();
        return;
    }
    // An active timer means an update is already due, so a direct call leaves the work to it and
    // does not cut a retry pause short. On the timer's own timeout it is inactive, because a
    // single-shot QTimer stops before it emits.
    if (m_monitor.isShutdownRequested() || !m_enabled || !m_channel || m_roomId.isEmpty() || m_token.isEmpty()
        || m_updateTimer.isActive())
        return;

    FLOG_INFO << "creating RoomEventsService" << flog::makeField("obj", this) << flog::makeField("roomId", m_roomId);
    RoomEventsServiceBase* service = m_factory(m_channel, m_token, m_roomId);
    // No retry is scheduled for a null reader; the next attempt needs an input change or a
    // refresh.
    if (!service) {
        FLOG_ERROR << "create service callback returned a null object" << flog::makeField("obj", this);
        return;
    }
    m_monitor.addObject(service);
    m_service = service;
    connect(service, &RoomEventsServiceBase::started, this, [this] { emit serviceConnectedChanged(true); });
    connect(service, &RoomEventsServiceBase::transcriptionChangeEvent, this,
        &LiveEventsManager::transcriptionSettingsChanged);
    connect(service, &RoomEventsServiceBase::toolboxChangeEvent, this, &LiveEventsManager::toolboxChanged);
    connect(service, &RoomEventsServiceBase::fileShareChangeEvent, this, &LiveEventsManager::fileShareChanged);
    // The captured pointer tells onServiceFinished which reader ended.
    connect(service, &RoomEventsServiceBase::finished, this,
        [this, service](bool success, bool cancelled, const QString& peer) {
            onServiceFinished(service, success, cancelled, peer);
        });
    // Started last, so that the connections and m_service are in place before the reader can emit
    // anything.
    service->start();
}

void LiveEventsManager::onServiceFinished(
    RoomEventsServiceBase* service, bool success, bool cancelled, const QString& peer)
{
    FLOG_DEBUG << "RoomEventsService finished" << flog::makeField("obj", this) << flog::makeField("success", success)
               << flog::makeField("canceled", cancelled) << flog::makeField("peer", peer);
    utils::deleteInItsThread(service, { this });
    // A reader that is no longer the current one is only deleted; it must not clear its successor
    // or schedule an update.
    if (service != m_service)
        return;
    // Cleared before the signal, so a slot that calls updateService in response finds no running
    // reader.
    m_service = nullptr;
    emit serviceConnectedChanged(false);

    // Failed streams do not count towards the re-creation limit and emit no serviceError here. The
    // random pause keeps many clients from reconnecting at the same moment.
    if (!success) {
        const auto delay
            = std::chrono::milliseconds(utils::randomInRange(m_delays.retryFrom.count(), m_delays.retryTo.count()));
        FLOG_WARNING << "scheduling update service" << flog::makeField("obj", this)
                     << flog::makeField("timeout", delay);
        m_updateTimer.start(delay);
        return;
    }

    auto& monitor = m_rateMonitor;
    // The window opens with the first clean end and is not extended by later ones.
    if (!monitor.windowTimer.isActive())
        monitor.windowTimer.start(monitor.interval);
    // With a limit of 10, the first ten clean ends see 0 to 9 and reconnect at once; the eleventh
    // sees 10, is reported with a count of 11 and waits.
    const int previous = monitor.count++;
    if (previous < monitor.limit) {
        emit refreshService();
        return;
    }
    FLOG_WARNING << "too many service recreation detected" << flog::makeField("obj", this)
                 << flog::makeField("interval", monitor.interval) << flog::makeField("count", monitor.count);
    ErrorInfo info;
    info.timestamp = ErrorInfo::now();
    info.service = "live";
    info.method = "room";
    info.endpointIP = peer.toStdString();
    info.status = "finished";
    info.error = QStringLiteral("service recreate call rate is above the limit of %1 within %2ms")
                     .arg(monitor.limit)
                     .arg(monitor.interval.count())
                     .toStdString();
    emit serviceError(info);
    // A backend that keeps ending streams cleanly gets a pause instead of an
    // immediate reconnect.
    m_updateTimer.start(m_delays.overLimit);
}

void LiveEventsManager::onShutdownRequested()
{
    // Drops a pending restart first. updateService then stops a running reader, or creates none
    // because shutdown is requested; the same check stops any restart that onServiceFinished
    // schedules later.
    m_updateTimer.stop();
    updateService();
}
