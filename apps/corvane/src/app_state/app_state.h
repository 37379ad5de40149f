#pragma once

#include "backend/service_error.h"
#include "netcheck/proxy_manager.h"
#include "session/client_service.h"
#include "updater.h"

#include <QObject>
#include <QString>

#include <optional>

// The client's phase (its state) and the top-level view the interface shows.
//
// The rules live in processState(), a pure function of one Inputs record:
// every decision the machine takes is read off the current values gathered
// into that record, so the whole rule table can be checked without any of
// the objects the values come from.
class AppState : public QObject {
    Q_OBJECT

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

    // The key names of the enumerations; "invalid" for a value without a key.
    static QString stateName(State state);
    static QString viewStateName(ViewState viewState);
};

Q_DECLARE_METATYPE(AppState::State)
Q_DECLARE_METATYPE(AppState::ViewState)
