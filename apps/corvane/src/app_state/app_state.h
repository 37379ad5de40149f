#pragma once

#include "backend/service_error.h"
#include "core/shutdown_handler.h"
#include "netcheck/proxy_manager.h"
#include "session/client_service.h"
#include "updater.h"

#include <QObject>
#include <QString>

#include <optional>

class App;

// The client's phase (its state) and the top-level view the interface shows.
//
// The rules live in processState(), a pure function of one Inputs record:
// every decision the machine takes is read off the current values gathered
// into that record, so the whole rule table can be checked without any of
// the objects the values come from.
//
// The object re-evaluates whenever one of its inputs changes, always from
// the event loop (every input reaches it through a queued connection), and
// each evaluation takes exactly one step: a new state or a new view state.
class AppState : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY viewStateChanged)

public:
    enum State {
        StateLaunch = 0,
        StateNetworkCheck = 1,
        StateUpdateCheck = 2,
        StateLogin = 3,
        StatePostLogin = 4,
        StateRoomEnter = 5,
        StateConnectingRoom = 6,
        StateInRoom = 7,
        StateRoomError = 8,
        StateQuitting = 9,
    };
    Q_ENUM(State)

    enum ViewState {
        None = 0,
        Busy = 1,
        Welcome = 2,
        CrashReport = 3,
        VersionCheck = 4,
        VersionOutdated = 5,
        UpdateAvailable = 6,
        NetworkCheck = 7,
        NetworkError = 8,
        Login = 9,
        Home = 10,
        QuickSetup = 11,
        RoomPasscode = 12,
        Connecting = 13,
        Stage = 14,
        RoomError = 15,
        MagicLoginToken = 16,
    };
    Q_ENUM(ViewState)

    // Everything the rules read, gathered at the start of one evaluation.
    struct Inputs {
        bool shutdownRequested = false;

        State state = StateLaunch;
        ViewState viewState = None;
        // The process-wide flag: an earlier check ended without an update to install.
        bool updateCheckFinished = false;

        bool welcomeAccepted = false;
        bool showCrashReportView = false;
        Updater::Status updateStatus = Updater::Checking;

        ProxyManager::State proxyState = ProxyManager::PortChecker;
        ProxyManager::StatusCode proxyStatusCode = ProxyManager::NoError;

        ServiceError::Code errorCode = ServiceError::NoError;
        ClientService::State connectionState = ClientService::Disconnected;
        bool loggedIn = false;
        bool validService = false;
        QString vanitySubdomain;
        bool isMagicLoginToken = false;
        bool lastJoinWithMagicToken = false;
        bool pendingDirectLinkJoin = false;

        // The room model holds the current room's details.
        bool currentRoomKnown = false;
        // The current room needs a passcode that the session does not hold.
        bool passcodeEntryRequired = false;

        bool quickSetupDisabled = false;
    };

    // The one step an evaluation takes: exactly one of state and viewState is set.
    struct Transition {
        std::optional<State> state;
        std::optional<ViewState> viewState;
        const char* reason = "";
    };

    // What processState() decides. The one-shot start of the update check is
    // made before the inputs are gathered, so that they hold the status it sets.
    struct Decision {
        Transition transition;
        // The process-wide updateCheckFinished flag must be set.
        bool setUpdateCheckFinished = false;
    };

    static Decision processState(const Inputs& inputs);

    // What an evaluation does before it applies the rules.
    struct Steps {
        // A shutdown was requested outside StateQuitting: the evaluation only
        // moves to StateQuitting.
        bool enterQuitting = false;
        // The network check starts (true: revert, then reapply without force)
        // or ends (false: cancel); empty when it stays as it is.
        std::optional<bool> networkCheck;
        bool enabled = false;
        bool joinAllowed = false;
    };
    static Steps stepsFor(bool shutdownRequested, State state, bool networkCheckActive);

    // The process-wide flag: an update check ended without an update to
    // install. Never cleared; it outlives every AppState.
    static bool updateCheckFinished();

    // The key names of the enumerations; "invalid" for a value without a key.
    static QString stateName(State state);
    static QString viewStateName(ViewState viewState);

    // Makes the input connections; evaluates nothing until reevaluate() is
    // called once directly, after the main document has loaded.
    AppState(App* app, ShutdownRegistry* registry, ProxyManager* proxyManager, ClientService* clientService,
        QObject* parent);
    ~AppState() override;

    State state() const { return m_state; }
    ViewState viewState() const { return m_viewState; }

    // One evaluation step.
    void reevaluate();

    void setState(State newState, const char* reason);
    void setViewState(ViewState newView, const char* reason);

public slots:
    // The user leaves the quick setup and joins the room.
    void enterRoom();
    // Starts over from the network check, from any state.
    void gotoNetworkCheck();
    // Accepted and ignored.
    void debugSetState(AppState::State newState);

signals:
    void stateChanged(AppState::State state);
    void viewStateChanged(AppState::ViewState viewState);

private:
    Inputs gatherInputs() const;

    State m_state = StateLaunch;
    ViewState m_viewState = None;
    bool m_updateCheckStarted = false;
    bool m_networkCheckActive = false;
    ShutdownMonitor m_monitor;
    App* m_app;
    ProxyManager* m_proxyManager;
    ClientService* m_clientService;
};

Q_DECLARE_METATYPE(AppState::State)
Q_DECLARE_METATYPE(AppState::ViewState)
