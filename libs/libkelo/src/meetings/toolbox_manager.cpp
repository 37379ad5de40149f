/*
 * Connects the interface to a service that lives in its own thread. Session inputs go out as
 * signals that the service's slots receive, and the service's changes come back as signals whose
 * slots update the two models, so the models are touched only in the manager's thread. An option's
 * action is either opened here or sent to the service. m_service turns null at shutdown, and code
 * that uses it has to check for that.
 */
#include "meetings/toolbox_manager.h"

#include "flog.h"
#include "meetings/toolbox_option.h"
#include "meetings/toolbox_service.h"
#include "meetings/web_link.h"
#include "utils.h"

#include <QDesktopServices>

ToolboxManager::ToolboxManager(ShutdownRegistry* registry, QObject* parent)
    : QObject(parent)
    , m_monitor(registry, this)
    , m_cardModel(this)
    , m_controlModel(this)
    , m_service(new ToolboxService)
{
    ToolboxService* service = m_service;
    // The connection type is chosen when a signal is emitted, so these connections become queued
    // once the service has moved to its thread, even though they are made before the move.
    connect(this, &ToolboxManager::channelChanged, service, &ToolboxService::setChannel);
    connect(this, &ToolboxManager::tokenChanged, service, &ToolboxService::setToken);
    connect(this, &ToolboxManager::roomIdChanged, service, &ToolboxService::setRoomId);
    connect(this, &ToolboxManager::localeChanged, service, &ToolboxService::setLocale);
    connect(this, &ToolboxManager::enabledChanged, service, &ToolboxService::setEnabled);
    connect(this, &ToolboxManager::requestRefresh, service, &ToolboxService::requestRefresh);
    connect(this, &ToolboxManager::liveServiceConnectedChanged, service, &ToolboxService::setLiveServiceConnected);
    connect(this, &ToolboxManager::processInternalAction, service, &ToolboxService::processInternalAction);
    connect(service, &ToolboxService::cardsUpdated, this, &ToolboxManager::onCardsUpdated);
    connect(service, &ToolboxService::cardsRemoved, this, &ToolboxManager::onCardsRemoved);
    connect(service, &ToolboxService::controlsUpdated, this, &ToolboxManager::onControlsUpdated);
    connect(service, &ToolboxService::controlsRemoved, this, &ToolboxManager::onControlsRemoved);
    connect(&m_monitor, &ShutdownMonitor::shutdownRequested, this, [this] {
        if (!m_service)
            return;
        // The pointer is cleared before the deletion is requested, so enabled() turns false at
        // once and the destructor does not delete the service a second time.
        utils::deleteInItsThread(std::exchange(m_service, nullptr), { this });
    });
    m_monitor.addObject(service);
    // The service was created without a parent because Qt does not move an object that has one.
    // Its timer and network manager are its children and move with it.
    utils::moveToNewThread(service, QStringLiteral("ToolboxServiceThread"), QThread::InheritPriority);
    FLOG_DEBUG << "created toolbox manager" << flog::makeField("obj", this);
}

ToolboxManager::~ToolboxManager()
{
    // Without a shutdown the service still goes, through its own thread.
    if (m_service)
        utils::deleteInItsThread(std::exchange(m_service, nullptr), { this, &m_monitor });
}

// A value passed to setEnabled shows here only after the service has handled the queued signal.
bool ToolboxManager::enabled() const { return m_service && m_service->isEnabled(); }

void ToolboxManager::setChannel(GrpcSharedChannel channel) { emit channelChanged(channel); }
void ToolboxManager::setToken(QByteArray token) { emit tokenChanged(token); }
void ToolboxManager::setRoomId(QString roomId) { emit roomIdChanged(roomId); }
void ToolboxManager::setLocale(QString locale) { emit localeChanged(locale); }
void ToolboxManager::setEnabled(bool enabled) { emit enabledChanged(enabled); }

void ToolboxManager::onCardsUpdated(QList<ToolboxCardInfo> updatedCards) { m_cardModel.updateCards(updatedCards); }
void ToolboxManager::onCardsRemoved(QSet<QString> removedCardIds) { m_cardModel.removeCards(removedCardIds); }

void ToolboxManager::onControlsUpdated(QList<ToolboxOptionInfo> updatedControls)
{
    m_controlModel.updateOptions(updatedControls);
}

void ToolboxManager::onControlsRemoved(QSet<QString> removedControlIds)
{
    m_controlModel.removeOptions(removedControlIds);
}

// The option is read here in the manager's thread; an internal action sends copies of its id, URL
// and text, so the service does not touch the option object.
void ToolboxManager::processAction(ToolboxOption* option)
{
    if (!option) {
        FLOG_ERROR << "cannot process action on a null option" << flog::makeField("obj", this);
        return;
    }
    if (option->url().isEmpty()) {
        FLOG_ERROR << "cannot process action on option due to empty url" << flog::makeField("obj", this);
        return;
    }
    if (!option->external()) {
        emit processInternalAction(option->id(), option->url(), option->text());
        return;
    }
    openExternalAddress(option->url());
}

// True means that the address passed the check and was handed to the desktop, not that a page
// opened. The log names just the scheme of a refused address.
bool ToolboxManager::openExternalAddress(const QString& address)
{
    const QUrl url = webLink::parse(address);
    // The backend names the link, so it must not choose which program a click starts.
    if (!webLink::isWebLink(url)) {
        FLOG_ERROR << "refused to open toolbox link that is not a web link" << flog::makeField("scheme", url.scheme());
        return false;
    }
    QDesktopServices::openUrl(url);
    return true;
}
