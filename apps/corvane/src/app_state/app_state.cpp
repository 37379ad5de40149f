/*
 * Moves the application from state to state, one transition per pass of reevaluate(). Signals from
 * the application, proxy, client service, room model, crash reporter and shutdown monitor each
 * queue a pass. A pass applies the side effects of the current state, takes a snapshot of the
 * inputs, and lets processState() choose the next state or view. A state change emits
 * stateChanged, which queues the next pass, so a chain of transitions runs through the event loop
 * until no further change is decided.
 */
#include "app_state.h"

#include "app/app.h"

#include "directory/room_model.h"
#include "flog.h"
#include "shell/crash_reporter.h"

namespace {

// An update check ended without an update to install, in this process.
bool s_updateCheckFinished = false;

} // namespace

// The flag belongs to the process, not the object, so an AppState made later starts with the check
// already counted as finished.
bool AppState::updateCheckFinished() { return s_updateCheckFinished; }

// Derives the side effects from its arguments alone. networkCheck is set only when the activity
// must change: on entering StateNetworkCheck with the flag false it is true, and on the next pass,
// with the flag true, it stays unset, so the proxy is not reverted again.
AppState::Steps AppState::stepsFor(bool shutdownRequested, State state, bool networkCheckActive)
{
    Steps steps;
    if (shutdownRequested && state != StateQuitting) {
        // The other steps wait for the pass that the change to StateQuitting queues; that pass
        // also ends an active network check.
        steps.enterQuitting = true;
        return steps;
    }
    const bool active = !shutdownRequested && state == StateNetworkCheck;
    if (active != networkCheckActive)
        steps.networkCheck = active;
    // Relies on the declaration order of State: a value inserted before or after StateLogin
    // decides here whether the client service is enabled.
    steps.enabled = state >= StateLogin;
    steps.joinAllowed = state == StateConnectingRoom || state == StateInRoom;
    return steps;
}

AppState::AppState(
    App* app, ShutdownRegistry* registry, ProxyManager* proxyManager, ClientService* clientService, QObject* parent)
    : QObject(parent)
    , m_monitor(registry, this)
    , m_app(app)
    , m_proxyManager(proxyManager)
    , m_clientService(clientService)
{
    qRegisterMetaType<AppState::State>();
    qRegisterMetaType<ProxyManager::State>();
    qRegisterMetaType<ProxyManager::StatusCode>();
    qRegisterMetaType<ServiceError::Code>();

    // Queued, so a signal emitted during a pass cannot re-enter reevaluate(); the new pass runs
    // from the event loop and reads the values current by then.
    constexpr auto queued = Qt::QueuedConnection;
    connect(app, &AppCore::welcomeAcceptedChanged, this, &AppState::reevaluate, queued);
    connect(app, &App::updateStatusChanged, this, &AppState::reevaluate, queued);
    connect(&m_monitor, &ShutdownMonitor::shutdownRequested, this, &AppState::reevaluate, queued);
    connect(this, &AppState::stateChanged, this, &AppState::reevaluate, queued);
    connect(proxyManager, &ProxyManager::stateChanged, this, &AppState::reevaluate, queued);
    connect(proxyManager, &ProxyManager::statusCodeChanged, this, &AppState::reevaluate, queued);
    connect(clientService, &ClientService::errorCodeChanged, this, &AppState::reevaluate, queued);
    connect(clientService, &ClientService::stateChanged, this, &AppState::reevaluate, queued);
    connect(clientService, &ClientService::loggedInChanged, this, &AppState::reevaluate, queued);
    connect(clientService, &ClientService::validServiceChanged, this, &AppState::reevaluate, queued);
    connect(clientService, &ClientService::vanitySubdomainChanged, this, &AppState::reevaluate, queued);
    connect(clientService, &ClientService::isMagicLoginTokenChanged, this, &AppState::reevaluate, queued);
    connect(clientService, &ClientService::pendingDirectLinkJoinChanged, this, &AppState::reevaluate, queued);
    connect(clientService->roomModel(), &RoomModel::currentRoomChanged, this, &AppState::reevaluate, queued);
    connect(CrashReporter::instance(), &CrashReporter::showCrashReportViewChanged, this, &AppState::reevaluate,
        queued);

    // Not queued like the connections above: when the change is emitted on this object's thread,
    // the crash reporter has the new state before setState() returns.
    connect(this, &AppState::stateChanged, this, [](AppState::State state) {
        CrashReporter::instance()->setAppQuitting(state == StateQuitting);
        CrashReporter::instance()->setAppStateName(stateName(state));
    });
    connect(this, &AppState::viewStateChanged, this,
        [](AppState::ViewState view) { CrashReporter::instance()->setViewStateName(viewStateName(view)); });
}

AppState::~AppState() = default;

// Collects all inputs in one place, so that a decision rests on one snapshot. Some of them, such
// as quickSetupDisabled and lastJoinWithMagicToken, have no connection of their own in the
// constructor; a change there is seen at the next pass that something else queues.
AppState::Inputs AppState::gatherInputs() const
{
    Inputs in;
    in.shutdownRequested = m_monitor.isShutdownRequested();
    in.state = m_state;
    in.viewState = m_viewState;
    in.updateCheckFinished = s_updateCheckFinished;
    in.welcomeAccepted = m_app->welcomeAccepted();
    in.showCrashReportView = CrashReporter::instance()->showCrashReportView();
    in.updateStatus = m_app->updateStatus();
    in.proxyState = m_proxyManager->state();
    in.proxyStatusCode = m_proxyManager->statusCode();
    in.errorCode = m_clientService->errorCode();
    in.connectionState = m_clientService->state();
    in.loggedIn = m_clientService->loggedIn();
    in.validService = m_clientService->validService();
    in.vanitySubdomain = m_clientService->vanitySubdomain();
    in.isMagicLoginToken = m_clientService->isMagicLoginToken();
    in.lastJoinWithMagicToken = m_clientService->lastJoinWithMagicToken();
    in.pendingDirectLinkJoin = m_clientService->hasPendingDirectLinkJoin();
    in.currentRoomKnown = m_clientService->roomModel()->currentRoom() != nullptr;
    in.passcodeEntryRequired = m_clientService->isPasscodeEntryRequired();
    in.quickSetupDisabled = m_app->quickSetupDisabled();
    return in;
}

// The steps use the state held at the start of the pass. After enterRoom(), for example, joining
// is allowed only once the queued pass finds StateConnectingRoom, not when enterRoom() returns.
void AppState::reevaluate()
{
    const bool shutdownRequested = m_monitor.isShutdownRequested();
    const Steps steps = stepsFor(shutdownRequested, m_state, m_networkCheckActive);
    if (steps.enterQuitting) {
        setState(StateQuitting, "app is quitting");
        return;
    }
    if (steps.networkCheck) {
        m_networkCheckActive = *steps.networkCheck;
        if (m_networkCheckActive) {
            m_proxyManager->revert();
            m_proxyManager->reapply(false);
        } else {
            m_proxyManager->cancel();
        }
    }
    // These two run on each pass that does not enter quitting, also with unchanged values.
    m_clientService->setEnabled(steps.enabled);
    m_clientService->setJoinAllowed(steps.joinAllowed);

    // Rule 2.1: the one update check of this object starts before the inputs
    // are read, so that they hold the status the check sets.
    if (!shutdownRequested && m_state == StateUpdateCheck && !m_updateCheckStarted) {
        m_updateCheckStarted = true;
        m_app->checkUpdates();
    }
    const Decision decision = processState(gatherInputs());
    // Set after the inputs were gathered, so the decision above still saw the old value; nothing
    // here resets it.
    if (decision.setUpdateCheckFinished)
        s_updateCheckFinished = true;
    const Transition& step = decision.transition;
    // A state change takes precedence; a view change decided together with it is not applied in
    // this pass.
    if (step.state)
        setState(*step.state, step.reason);
    else if (step.viewState)
        setViewState(*step.viewState, step.reason);
}

void AppState::setState(State newState, const char* reason)
{
    // Setting the current state again emits nothing and so queues no pass, which is what lets a
    // chain of transitions come to rest.
    if (newState == m_state)
        return;
    FLOG_INFO << "state changed" << flog::makeField("obj", static_cast<const void*>(this))
              << flog::makeField("previous", stateName(m_state)) << flog::makeField("new", stateName(newState))
              << flog::makeField("reason", reason);
    // Stored before the signal, so that directly connected receivers already read the new state.
    m_state = newState;
    emit stateChanged(newState);
}

void AppState::setViewState(ViewState newView, const char* reason)
{
    if (newView == m_viewState)
        return;
    FLOG_INFO << "viewState changed" << flog::makeField("obj", static_cast<const void*>(this))
              << flog::makeField("previous", viewStateName(m_viewState))
              << flog::makeField("new", viewStateName(newView)) << flog::makeField("state", stateName(m_state))
              << flog::makeField("reason", reason);
    m_viewState = newView;
    // Unlike stateChanged, this signal is not connected to reevaluate(), so a view change alone
    // queues no pass.
    emit viewStateChanged(newView);
}

void AppState::enterRoom()
{
    // Valid only in StateRoomEnter. A second call in a row finds StateConnectingRoom, is logged as
    // an error and changes nothing.
    if (m_state != StateRoomEnter) {
        FLOG_ERROR << "enterRoom was called but app is in an unexpected state"
                   << flog::makeField("obj", static_cast<const void*>(this))
                   << flog::makeField("state", stateName(m_state));
        return;
    }
    setState(StateConnectingRoom, "enterRoom was called");
}

// Accepts any current state. The proxy work starts in the queued pass, and if a shutdown is
// requested, that pass goes to StateQuitting instead.
void AppState::gotoNetworkCheck() { setState(StateNetworkCheck, "gotoNetworkCheck was called"); }

void AppState::debugSetState(AppState::State) { }
