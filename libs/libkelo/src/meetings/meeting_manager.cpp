#include "meetings/meeting_manager.h"

#include "flog.h"
#include "meetings/meeting_service.h"
#include "meetings/web_link.h"

MeetingManager::MeetingManager(ShutdownRegistry* registry, RoomModel* roomModel, QObject* parent)
    : ManagerBase(registry, QStringLiteral("MeetingServiceThread"), parent)
    , m_meetingModel(roomModel, this)
    , m_service(new MeetingService)
{
    MeetingService* service = m_service;
    connect(this, &MeetingManager::channelChanged, service, &MeetingService::setChannel);
    connect(this, &MeetingManager::tokenChanged, service, &MeetingService::setToken);
    connect(this, &MeetingManager::companyIdChanged, service, &MeetingService::onCompanyIdChanged);
    connect(this, &MeetingManager::refCounterChanged, service, [service](int n) { service->setEnabled(n > 0); });
    connect(this, &MeetingManager::refCounterChanged, &m_meetingModel,
        [this](int n) { m_meetingModel.setTimerEnabled(n > 0); });
    connect(service, &MeetingService::meetingsUpdated, &m_meetingModel, &MeetingModel::updateMeetings);
    connect(service, &MeetingService::meetingsRemoved, &m_meetingModel, &MeetingModel::removeMeetings);
    connect(service, &MeetingService::canCreateMeetingChanged, this, &MeetingManager::setCanCreateMeeting);
    connect(service, &MeetingService::initialFetchCompletedChanged, this, &MeetingManager::setInitialFetchCompleted);
    connect(service, &MeetingService::hasStaleDataChanged, this, &MeetingManager::setHasStaleData);
    connect(service, &MeetingService::serviceError, this, &MeetingManager::serviceError);
    connect(this, &MeetingManager::requestCreateMeetingUrl, service, &MeetingService::requestCreateUrl);
    connect(this, &MeetingManager::requestCancel, service, &MeetingService::requestCancel);
    connect(this, &MeetingManager::requestEditMeetingUrl, service, &MeetingService::requestEditUrl);
    connect(service, &MeetingService::createMeetingUrlReceived, this,
        [this](const QString& url) { emit createMeetingUrlReceived(checkedLink(url)); });
    connect(service, &MeetingService::editMeetingUrlReceived, this,
        [this](const QString& url) { emit editMeetingUrlReceived(checkedLink(url)); });
    connect(&monitor(), &ShutdownMonitor::shutdownRequested, this, [this] { m_service = nullptr; });
    registerObject(service);
}

MeetingManager::~MeetingManager() = default;

QString MeetingManager::checkedLink(const QString& url) const
{
    if (url.isEmpty())
        return url;
    const QUrl link = webLink::parse(url);
    if (webLink::isWebLink(link))
        return url;
    FLOG_ERROR << "refused meeting link that is not a web link" << flog::makeField("obj", this)
               << flog::makeField("scheme", link.scheme());
    return QString();
}

void MeetingManager::setRefCounter(int refCounter)
{
    if (m_refCounter == refCounter)
        return;
    m_refCounter = refCounter;
    emit refCounterChanged(refCounter);
}

void MeetingManager::setCanCreateMeeting(bool canCreate)
{
    if (m_canCreateMeeting == canCreate)
        return;
    m_canCreateMeeting = canCreate;
    emit canCreateMeetingChanged(canCreate);
}

void MeetingManager::setInitialFetchCompleted(bool completed)
{
    if (m_initialFetchCompleted == completed)
        return;
    m_initialFetchCompleted = completed;
    emit initialFetchCompletedChanged();
}

void MeetingManager::setHasStaleData(bool hasStaleData)
{
    if (m_hasStaleData == hasStaleData)
        return;
    m_hasStaleData = hasStaleData;
    emit hasStaleDataChanged();
}
