/*
 * Works out the next single step of the client's phase machine from a record of input values,
 * touching no object and keeping nothing between calls. processState() first settles what cuts
 * across the phases: a shutdown, then the update check, then an outdated version. Only what is
 * left goes to byState(), which looks at the current phase. A step names either a state or a view,
 * so reaching a screen can take several evaluations, each starting from the state the previous one
 * chose.
 */
#include "app_state.h"

#include <QMetaEnum>

namespace {

// The reason is stored as a bare pointer, so it has to outlive the Transition; the callers here
// pass string literals.
AppState::Transition toState(AppState::State state, const char* reason)
{
    return { state, std::nullopt, reason };
}

AppState::Transition toView(AppState::ViewState view, const char* reason)
{
    return { std::nullopt, view, reason };
}

// Writes setFinished only to raise it, so the caller must pass in a false one. The outdated
// version has to be tested before the finished flag: with both set, going to StateLogin would make
// processState() send the client straight back here, without end.
AppState::Transition updateCheckRules(const AppState::Inputs& in, bool& setFinished)
{
    if (in.errorCode == ServiceError::VersionOutdated)
        return toView(AppState::VersionOutdated, "version outdated, but no update found");
    if (in.updateCheckFinished)
        return toState(AppState::StateLogin, "update check was already finished");
    switch (in.updateStatus) {
    case Updater::Checking:
        return toView(AppState::VersionCheck, "updater still running");
    case Updater::UpdateAvailable:
    case Updater::Downloading:
    case Updater::UpdateReady:
    case Updater::Started:
        return toView(AppState::UpdateAvailable, "update available");
    // Every status not listed above counts as an end without an update. Once the flag is raised,
    // later visits with a current version leave before the switch and no longer read the status.
    default:
        setFinished = true;
        return toState(AppState::StateLogin, "update check finished");
    }
}

// Within a case the first test that holds wins, so the order of the tests is part of the rule.
AppState::Transition byState(const AppState::Inputs& in)
{
    const bool fatal = isFatalServiceError(in.errorCode);
    switch (in.state) {
    case AppState::StateLaunch:
        if (!in.welcomeAccepted)
            return toView(AppState::Welcome, "welcome not accepted");
        if (in.showCrashReportView)
            return toView(AppState::CrashReport, "showCrashReportView is true");
        return toState(AppState::StateNetworkCheck, "launch state is done");

    case AppState::StateNetworkCheck:
        // A check that runs again while NetworkError is shown keeps that view; without this test
        // the next rule would switch it to NetworkCheck.
        if (in.proxyState != ProxyManager::Finished && in.viewState == AppState::NetworkError)
            return toView(AppState::NetworkError, "proxy manager not finished yet, staying in NetworkError view");
        if (in.proxyState != ProxyManager::Finished)
            return toView(AppState::NetworkCheck, "proxy manager not finished yet");
        if (in.proxyStatusCode == ProxyManager::NoError)
            return toState(AppState::StateUpdateCheck, "network check finished with no error");
        return toView(AppState::NetworkError, "proxy manager did not finish successfully (error or cancel)");

    case AppState::StateLogin: {
        const bool magicLogin = in.isMagicLoginToken || !in.vanitySubdomain.isEmpty();
        // Comes before the login and service tests, so an outdated token keeps its own view even
        // when loggedIn or validService is true.
        if (magicLogin && in.errorCode == ServiceError::TokenOutdated)
            return toView(AppState::MagicLoginToken, "magic login but token was found to be outdated");
        if (in.loggedIn)
            return toState(AppState::StatePostLogin, "already logged in");
        if (in.validService)
            return toState(AppState::StateRoomEnter, "service url is valid");
        if (magicLogin)
            return toView(AppState::MagicLoginToken, "in magic token login and waiting for authentication status");
        return toView(AppState::Login, "not logged in yet");
    }

    case AppState::StatePostLogin:
        if (in.validService)
            return toState(AppState::StateRoomEnter, "service url is valid");
        if (!in.loggedIn)
            return toState(AppState::StateLogin, "no valid service url and not logged in");
        if (in.pendingDirectLinkJoin)
            return toView(AppState::Busy, "logged-in but pending direct join");
        return toView(AppState::Home, "no valid service url but already logged in");

    case AppState::StateRoomEnter:
        if (fatal)
            return toState(AppState::StateRoomError, "error while trying to enter room");
        if (!in.validService)
            return toState(AppState::StatePostLogin, "no valid service url");
        if (!in.currentRoomKnown)
            return toView(AppState::Connecting, "room enter but missing current room details");
        if (!in.quickSetupDisabled)
            return toView(AppState::QuickSetup, "user wants to see quick setup and current room details are fetched");
        return toState(AppState::StateConnectingRoom, "quick setup is disabled");

    case AppState::StateConnectingRoom:
        // Connected is tested before the error here, the reverse of StateInRoom: with both, one
        // step goes to StateInRoom and the next to StateRoomError.
        if (in.connectionState == ClientService::Connected)
            return toState(AppState::StateInRoom, "clientService connected");
        if (fatal)
            return toState(AppState::StateRoomError, "clientService has a fatal error");
        if (!in.validService)
            return toState(AppState::StatePostLogin, "no valid service url");
        if (in.passcodeEntryRequired)
            return toView(AppState::RoomPasscode, "room requires passcode");
        return toView(AppState::Connecting, "client service is connecting");

    case AppState::StateInRoom:
        if (fatal)
            return toState(AppState::StateRoomError, "clientService has a fatal error");
        if (!in.validService)
            return toState(AppState::StatePostLogin, "service url is not valid");
        if (in.connectionState == ClientService::Connected)
            return toView(AppState::Stage, "clientService connected");
        return toState(AppState::StateConnectingRoom, "connection lost");

    case AppState::StateRoomError: {
        const bool magicJoin = in.lastJoinWithMagicToken || !in.vanitySubdomain.isEmpty();
        // With the error cleared and the service still valid, StatePostLogin leads on to
        // StateRoomEnter, so the room is tried again.
        if (in.errorCode == ServiceError::NoError)
            return toState(AppState::StatePostLogin, "room error cleared");
        if (magicJoin && in.errorCode == ServiceError::TokenOutdated)
            return toState(AppState::StateLogin, "room error occured and using magic join token");
        return toView(AppState::RoomError, "room error is set");
    }

    case AppState::StateUpdateCheck:
    case AppState::StateQuitting:
        break;
    }
    // Quitting is left only through the shutdown rule above, which always
    // holds there; a value outside the enumeration stays where it is.
    return toState(in.state, "no rule for the state");
}

template<typename E>
QString keyName(E value)
{
    const char* key = QMetaEnum::fromType<E>().valueToKey(value);
    return key ? QString::fromLatin1(key) : QStringLiteral("invalid");
}

} // namespace

AppState::Decision AppState::processState(const Inputs& in)
{
    Decision decision;
    // The update check is tested before the outdated version: swapped, an outdated client in
    // StateUpdateCheck would be sent to StateUpdateCheck every time and never get the
    // VersionOutdated view.
    if (in.shutdownRequested)
        decision.transition = toState(StateQuitting, "quitting");
    else if (in.state == StateUpdateCheck)
        decision.transition = updateCheckRules(in, decision.setUpdateCheckFinished);
    else if (in.errorCode == ServiceError::VersionOutdated)
        decision.transition = toState(StateUpdateCheck, "version outdated");
    else
        decision.transition = byState(in);
    return decision;
}

QString AppState::stateName(State state)
{
    return keyName(state);
}

QString AppState::viewStateName(ViewState viewState)
{
    return keyName(viewState);
}
