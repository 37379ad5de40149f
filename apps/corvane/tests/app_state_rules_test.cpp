// Every rule of the state machine, as one table over the input record: the
// step it takes (a state or a view, never both), its reason text, and whether
// it marks the update check as finished for the process.
#include "app_state/app_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using S = AppState;
using In = AppState::Inputs;

// One rule with the inputs that trigger it and the decision expected. A row fills either state or
// view and writes {} for the other, which leaves that optional empty; the test fails a decision
// that carries both or neither.
struct Row {
    const char* name;
    // Changes a default-constructed record, so a row names just the inputs that differ from the
    // defaults. A changed default in AppState::Inputs can therefore alter what many rows test.
    std::function<void(In&)> given;
    std::optional<S::State> state;
    std::optional<S::ViewState> view;
    // Compared by content, character for character, so rewording a reason in the state machine
    // means changing its row here too.
    const char* reason;
    // Stands last with a default so that rows can leave it out; the three rows where the updater
    // has come to an end set it to true.
    bool setsUpdateCheckFinished = false;
};

// A record that differs from the defaults in its state alone, for the sweep over states further
// down; the table's rows set the state themselves.
In in(S::State state)
{
    In inputs;
    inputs.state = state;
    return inputs;
}

// Settings that later rows of a state build on.
void loggedIn(In& i)
{
    i.loggedIn = true;
}
// Sets the login and the service url but not the state, so rows in the login, room enter and
// connecting states use it as well. Without a set i.state the record stays in its default state.
void inRoom(In& i)
{
    i.loggedIn = true;
    i.validService = true;
}

// Where one record meets the conditions of two rules, the row fixes which of them wins. Those rows
// guard the order of the checks in processState, and a reordering there shows up as their failure.
// The order of the rows themselves has no effect, as each is evaluated on a record of its own.
std::vector<Row> rows()
{
    using P = ProxyManager;
    using E = ServiceError;
    using U = Updater;
    return {
        // Rule 1: a shutdown request wins everywhere, quitting included.
        { "shutdown at launch", [](In& i) { i.shutdownRequested = true; }, S::StateQuitting, {}, "quitting" },
        { "shutdown in room",
            [](In& i) {
                i.state = S::StateInRoom;
                // An ended meeting would by itself be a fatal error and lead to StateRoomError;
                // the shutdown request has to win over it.
                i.errorCode = E::MeetingEnded;
                i.shutdownRequested = true;
            },
            S::StateQuitting, {}, "quitting" },
        { "shutdown in update check",
            [](In& i) {
                i.state = S::StateUpdateCheck;
                i.shutdownRequested = true;
            },
            S::StateQuitting, {}, "quitting" },
        { "quitting stays",
            [](In& i) {
                // The decision names the state the machine is already in instead of being empty,
                // which keeps the rule of exactly one target true here as well.
                i.state = S::StateQuitting;
                i.shutdownRequested = true;
            },
            S::StateQuitting, {}, "quitting" },

        // Rule 2: the update check.
        { "update check, version outdated",
            [](In& i) {
                // Inside the update check the outdated version gives a view, not a state: a step
                // to StateUpdateCheck would lead nowhere new. It also beats updateCheckFinished,
                // which would otherwise let an outdated client go on to the login.
                i.state = S::StateUpdateCheck;
                i.errorCode = E::VersionOutdated;
                i.updateCheckFinished = true;
            },
            {}, S::VersionOutdated, "version outdated, but no update found" },
        { "update check already finished",
            [](In& i) {
                // A check finished earlier is not repeated, even with an update on offer. The flag
                // is already set in the inputs, so the decision does not ask to set it again.
                i.state = S::StateUpdateCheck;
                i.updateCheckFinished = true;
                i.updateStatus = U::UpdateAvailable;
            },
            S::StateLogin, {}, "update check was already finished" },
        { "updater checking", [](In& i) { i.state = S::StateUpdateCheck; }, {}, S::VersionCheck,
            "updater still running" },
        { "update available",
            [](In& i) {
                // This row and the next three give the same view: from the offer through download
                // and readiness to the started update, the state machine makes no difference
                // between the updater's stages.
                i.state = S::StateUpdateCheck;
                i.updateStatus = U::UpdateAvailable;
            },
            {}, S::UpdateAvailable, "update available" },
        { "update downloading",
            [](In& i) {
                i.state = S::StateUpdateCheck;
                i.updateStatus = U::Downloading;
            },
            {}, S::UpdateAvailable, "update available" },
        { "update ready",
            [](In& i) {
                i.state = S::StateUpdateCheck;
                i.updateStatus = U::UpdateReady;
            },
            {}, S::UpdateAvailable, "update available" },
        { "update started",
            [](In& i) {
                i.state = S::StateUpdateCheck;
                i.updateStatus = U::Started;
            },
            {}, S::UpdateAvailable, "update available" },
        { "update skipped",
            [](In& i) {
                // Skipped, nothing found and failed all end the check the same way: on to the
                // login, with the flag set so that later passes through this state go straight on.
                // A failed update check does not keep the user out.
                i.state = S::StateUpdateCheck;
                i.updateStatus = U::UpdateSkipped;
            },
            S::StateLogin, {}, "update check finished", true },
        { "no update available",
            [](In& i) {
                i.state = S::StateUpdateCheck;
                i.updateStatus = U::NoUpdateAvailable;
            },
            S::StateLogin, {}, "update check finished", true },
        { "update failed",
            [](In& i) {
                i.state = S::StateUpdateCheck;
                i.updateStatus = U::Failed;
            },
            S::StateLogin, {}, "update check finished", true },

        // Rule 3: an outdated version leads back to the update check from anywhere else.
        { "version outdated at launch", [](In& i) { i.errorCode = E::VersionOutdated; }, S::StateUpdateCheck, {},
            "version outdated" },
        { "version outdated in room",
            [](In& i) {
                // Everything here is set for the Stage view, a connected room with a valid service
                // url, so the error alone causes the step.
                inRoom(i);
                i.state = S::StateInRoom;
                i.connectionState = ClientService::Connected;
                i.errorCode = E::VersionOutdated;
            },
            S::StateUpdateCheck, {}, "version outdated" },
        { "version outdated in room error",
            [](In& i) {
                // Other errors keep this state in its RoomError view; an outdated version leaves
                // it, because the update check is where it is dealt with.
                i.state = S::StateRoomError;
                i.errorCode = E::VersionOutdated;
            },
            S::StateUpdateCheck, {}, "version outdated" },

        // Launch.
        { "welcome not accepted", [](In& i) { i.showCrashReportView = true; }, {}, S::Welcome,
            "welcome not accepted" },
        { "crash report waiting",
            [](In& i) {
                // The row above has the crash report waiting too but gets the Welcome view. The
                // order at launch is thus welcome first, then the crash report, and the network
                // check once neither holds it back.
                i.welcomeAccepted = true;
                i.showCrashReportView = true;
            },
            {}, S::CrashReport, "showCrashReportView is true" },
        { "launch done", [](In& i) { i.welcomeAccepted = true; }, S::StateNetworkCheck, {}, "launch state is done" },

        // Network check.
        { "proxy running after an error",
            [](In& i) {
                // The view now shown is itself an input here. A new proxy run after an error keeps
                // the NetworkError view, while the next row, coming from Welcome without an error,
                // changes to NetworkCheck.
                i.state = S::StateNetworkCheck;
                i.viewState = S::NetworkError;
                i.proxyState = P::FindProxy;
                i.proxyStatusCode = P::Error;
            },
            {}, S::NetworkError, "proxy manager not finished yet, staying in NetworkError view" },
        { "proxy running",
            [](In& i) {
                i.state = S::StateNetworkCheck;
                i.viewState = S::Welcome;
                i.proxyState = P::ProxyAuth;
            },
            {}, S::NetworkCheck, "proxy manager not finished yet" },
        { "proxy manual mode is not finished",
            [](In& i) {
                // Manual is not the same as Finished: the state waits in the NetworkCheck view
                // until the proxy manager reports Finished.
                i.state = S::StateNetworkCheck;
                i.proxyState = P::Manual;
            },
            {}, S::NetworkCheck, "proxy manager not finished yet" },
        { "network check finished",
            [](In& i) {
                i.state = S::StateNetworkCheck;
                // The error view of an earlier attempt does not hold the state back once the proxy
                // manager finishes without an error.
                i.viewState = S::NetworkError;
                i.proxyState = P::Finished;
            },
            S::StateUpdateCheck, {}, "network check finished with no error" },
        { "network check cancelled",
            [](In& i) {
                // Finished alone is not enough to go on, the status code decides. A cancel is
                // treated like an error: the state stays StateNetworkCheck and only the view
                // changes.
                i.state = S::StateNetworkCheck;
                i.proxyState = P::Finished;
                i.proxyStatusCode = P::Cancelled;
            },
            {}, S::NetworkError, "proxy manager did not finish successfully (error or cancel)" },
        { "network check failed",
            [](In& i) {
                i.state = S::StateNetworkCheck;
                i.proxyState = P::Finished;
                i.proxyStatusCode = P::Error;
            },
            {}, S::NetworkError, "proxy manager did not finish successfully (error or cancel)" },

        // Login.
        { "magic token outdated beats a login",
            [](In& i) {
                // Logged in with a valid service url, this record would move on to StatePostLogin;
                // the outdated token of a magic login is looked at before that.
                inRoom(i);
                i.state = S::StateLogin;
                i.isMagicLoginToken = true;
                i.errorCode = E::TokenOutdated;
            },
            {}, S::MagicLoginToken, "magic login but token was found to be outdated" },
        { "vanity login token outdated",
            [](In& i) {
                loggedIn(i);
                i.state = S::StateLogin;
                // A vanity subdomain counts as a magic login without isMagicLoginToken being set,
                // and it too goes before an existing login.
                i.vanitySubdomain = QStringLiteral("acme");
                i.errorCode = E::TokenOutdated;
            },
            {}, S::MagicLoginToken, "magic login but token was found to be outdated" },
        { "token outdated without a magic login",
            [](In& i) {
                // The same error without a magic token or vanity subdomain has no effect on the
                // login view.
                i.state = S::StateLogin;
                i.errorCode = E::TokenOutdated;
            },
            {}, S::Login, "not logged in yet" },
        { "already logged in",
            [](In& i) {
                // The valid service url does not lead directly into the room here: a login goes to
                // StatePostLogin first, and from there the url leads to StateRoomEnter.
                inRoom(i);
                i.state = S::StateLogin;
                i.isMagicLoginToken = true;
            },
            S::StatePostLogin, {}, "already logged in" },
        { "login with a valid service url",
            [](In& i) {
                // Without a login the valid url is enough to enter the room, and it beats the
                // waiting view that the vanity subdomain would give.
                i.state = S::StateLogin;
                i.validService = true;
                i.vanitySubdomain = QStringLiteral("acme");
            },
            S::StateRoomEnter, {}, "service url is valid" },
        { "magic login waiting",
            [](In& i) {
                i.state = S::StateLogin;
                i.isMagicLoginToken = true;
            },
            {}, S::MagicLoginToken, "in magic token login and waiting for authentication status" },
        { "vanity login waiting",
            [](In& i) {
                i.state = S::StateLogin;
                i.vanitySubdomain = QStringLiteral("acme");
            },
            {}, S::MagicLoginToken, "in magic token login and waiting for authentication status" },
        { "a magic join is no magic login",
            [](In& i) {
                // lastJoinWithMagicToken tells of a join, isMagicLoginToken of a login. The join
                // flag has no say at the login and matters in StateRoomError.
                i.state = S::StateLogin;
                i.lastJoinWithMagicToken = true;
            },
            {}, S::Login, "not logged in yet" },

        // Home.
        { "home with a valid service url",
            [](In& i) {
                i.state = S::StatePostLogin;
                i.validService = true;
            },
            S::StateRoomEnter, {}, "service url is valid" },
        { "home logged out",
            [](In& i) {
                // A pending direct join needs a login to show Busy; logged out, the step back to
                // the login wins.
                i.state = S::StatePostLogin;
                i.pendingDirectLinkJoin = true;
            },
            S::StateLogin, {}, "no valid service url and not logged in" },
        { "home with a pending direct join",
            [](In& i) {
                loggedIn(i);
                i.state = S::StatePostLogin;
                i.pendingDirectLinkJoin = true;
            },
            {}, S::Busy, "logged-in but pending direct join" },
        { "home",
            [](In& i) {
                loggedIn(i);
                i.state = S::StatePostLogin;
            },
            {}, S::Home, "no valid service url but already logged in" },

        // Entering a room.
        { "fatal error entering a room",
            [](In& i) {
                // The service url is missing here as well, which would lead to StatePostLogin; the
                // fatal error is checked first.
                i.state = S::StateRoomEnter;
                i.errorCode = E::InvalidRoom;
            },
            S::StateRoomError, {}, "error while trying to enter room" },
        { "service url gone before entering",
            [](In& i) {
                loggedIn(i);
                i.state = S::StateRoomEnter;
                i.currentRoomKnown = true;
            },
            S::StatePostLogin, {}, "no valid service url" },
        { "room details missing",
            [](In& i) {
                // Disabled quick setup does not skip the wait for the room's details: until they
                // are known the state stays and shows Connecting.
                inRoom(i);
                i.state = S::StateRoomEnter;
                i.quickSetupDisabled = true;
            },
            {}, S::Connecting, "room enter but missing current room details" },
        { "quick setup",
            [](In& i) {
                inRoom(i);
                i.state = S::StateRoomEnter;
                i.currentRoomKnown = true;
                // A wrong passcode is not fatal: it leads to no room error, neither here nor while
                // connecting, where the user is asked for the passcode.
                i.errorCode = E::RoomPasscodeInvalid;
            },
            {}, S::QuickSetup, "user wants to see quick setup and current room details are fetched" },
        { "quick setup disabled",
            [](In& i) {
                inRoom(i);
                i.state = S::StateRoomEnter;
                i.currentRoomKnown = true;
                i.quickSetupDisabled = true;
            },
            S::StateConnectingRoom, {}, "quick setup is disabled" },

        // Connecting.
        { "connected beats a fatal error",
            [](In& i) {
                // Connected is checked first, before the fatal error and before the missing
                // service url. Once in StateInRoom the order is reversed, and a fatal error wins
                // over the connection.
                i.state = S::StateConnectingRoom;
                i.connectionState = ClientService::Connected;
                i.errorCode = E::MeetingEnded;
            },
            S::StateInRoom, {}, "clientService connected" },
        { "fatal error while connecting",
            [](In& i) {
                inRoom(i);
                i.state = S::StateConnectingRoom;
                i.connectionState = ClientService::Connecting;
                i.errorCode = E::MeetingEnded;
            },
            S::StateRoomError, {}, "clientService has a fatal error" },
        { "service url gone while connecting",
            [](In& i) {
                // The passcode is not asked for when there is no service url left to join with.
                loggedIn(i);
                i.state = S::StateConnectingRoom;
                i.passcodeEntryRequired = true;
            },
            S::StatePostLogin, {}, "no valid service url" },
        { "passcode required",
            [](In& i) {
                inRoom(i);
                i.state = S::StateConnectingRoom;
                i.passcodeEntryRequired = true;
                i.errorCode = E::RoomPasscodeInvalid;
            },
            {}, S::RoomPasscode, "room requires passcode" },
        { "connecting",
            [](In& i) {
                inRoom(i);
                i.state = S::StateConnectingRoom;
                i.connectionState = ClientService::Connecting;
                // An internal error is not among the fatal ones, so the attempt to connect goes
                // on.
                i.errorCode = E::InternalError;
            },
            {}, S::Connecting, "client service is connecting" },

        // In the room.
        { "fatal error in the room",
            [](In& i) {
                inRoom(i);
                i.state = S::StateInRoom;
                i.connectionState = ClientService::Connected;
                i.errorCode = E::OtherClientConnected;
            },
            S::StateRoomError, {}, "clientService has a fatal error" },
        { "service url gone in the room",
            [](In& i) {
                loggedIn(i);
                i.state = S::StateInRoom;
                i.connectionState = ClientService::Connected;
            },
            S::StatePostLogin, {}, "service url is not valid" },
        { "stage",
            [](In& i) {
                inRoom(i);
                i.state = S::StateInRoom;
                i.connectionState = ClientService::Connected;
                i.errorCode = E::UnknownError;
            },
            {}, S::Stage, "clientService connected" },
        { "connection lost",
            [](In& i) {
                // A dropped connection without a fatal error is no room error: the state goes back
                // to connecting, from where a new connection leads into the room again.
                inRoom(i);
                i.state = S::StateInRoom;
                i.connectionState = ClientService::Connecting;
            },
            S::StateConnectingRoom, {}, "connection lost" },

        // Room error.
        { "room error cleared",
            [](In& i) {
                // The default error code means no error. Leaving then goes to StatePostLogin
                // whatever the last join was; the magic join counts only together with an outdated
                // token.
                i.state = S::StateRoomError;
                i.lastJoinWithMagicToken = true;
            },
            S::StatePostLogin, {}, "room error cleared" },
        { "room error with a magic join token",
            [](In& i) {
                i.state = S::StateRoomError;
                i.lastJoinWithMagicToken = true;
                i.errorCode = E::TokenOutdated;
            },
            S::StateLogin, {}, "room error occured and using magic join token" },
        { "room error on a vanity domain",
            [](In& i) {
                i.state = S::StateRoomError;
                i.vanitySubdomain = QStringLiteral("acme");
                i.errorCode = E::TokenOutdated;
            },
            S::StateLogin, {}, "room error occured and using magic join token" },
        { "room error, token outdated without a magic join",
            [](In& i) {
                // The mirror image of the magic join at the login: here the login flag does not
                // count, and the error stays on view.
                i.state = S::StateRoomError;
                i.isMagicLoginToken = true;
                i.errorCode = E::TokenOutdated;
            },
            {}, S::RoomError, "room error is set" },
        { "room error",
            [](In& i) {
                i.state = S::StateRoomError;
                i.errorCode = E::MeetingEnded;
            },
            {}, S::RoomError, "room error is set" },
    };
}

TEST(AppStateRules, EveryRowOfTheTable)
{
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        // A fresh record for each row, so that no setting carries over from the row before.
        In inputs;
        row.given(inputs);
        const AppState::Decision decision = AppState::processState(inputs);
        const AppState::Transition& t = decision.transition;
        // Two unequal booleans mean that one of the two is set and the other is not.
        EXPECT_NE(t.state.has_value(), t.viewState.has_value()) << "exactly one of state and view";
        EXPECT_EQ(t.state, row.state);
        EXPECT_EQ(t.viewState, row.view);
        EXPECT_STREQ(t.reason, row.reason);
        EXPECT_EQ(decision.setUpdateCheckFinished, row.setsUpdateCheckFinished);
    }
}

// Only the update check's own finish sets the process-wide flag.
TEST(AppStateRules, OnlyAFinishedUpdateCheckSetsTheProcessFlag)
{
    // Both loops count through the enumerators as integers and so rely on consecutive values, with
    // StateLaunch and Checking first and StateQuitting and Started last. An enumerator added
    // outside these ends is not covered.
    for (int s = S::StateLaunch; s <= S::StateQuitting; ++s) {
        for (int status = Updater::Checking; status <= Updater::Started; ++status) {
            In inputs = in(static_cast<S::State>(s));
            // Takes launch past the welcome, so that its step to the network check is the one
            // looked at.
            inputs.welcomeAccepted = true;
            inputs.updateStatus = static_cast<Updater::Status>(status);
            const bool finished = s == S::StateUpdateCheck
                && (status == Updater::UpdateSkipped || status == Updater::NoUpdateAvailable
                    || status == Updater::Failed);
            EXPECT_EQ(AppState::processState(inputs).setUpdateCheckFinished, finished)
                << "state " << s << " status " << status;
        }
    }
}

TEST(AppStateRules, NamesAreTheKeysOrInvalid)
{
    EXPECT_EQ(AppState::stateName(S::StateLaunch), "StateLaunch");
    EXPECT_EQ(AppState::stateName(S::StateQuitting), "StateQuitting");
    // Values outside the enumeration, too large or negative, must give a fixed text rather than an
    // empty name.
    EXPECT_EQ(AppState::stateName(static_cast<S::State>(42)), "invalid");
    EXPECT_EQ(AppState::viewStateName(S::Welcome), "Welcome");
    EXPECT_EQ(AppState::viewStateName(S::MagicLoginToken), "MagicLoginToken");
    EXPECT_EQ(AppState::viewStateName(static_cast<S::ViewState>(-1)), "invalid");
}

} // namespace

namespace {

// What an evaluation does before the rules, for every state: the session is
// enabled from the login on (quitting too, also when the shutdown came
// earlier), joining only while joining or in the room, and the network check
// runs exactly while the state is StateNetworkCheck.
TEST(AppStateSteps, EveryStateWithAndWithoutShutdownAndRunningCheck)
{
    for (int value = S::StateLaunch; value <= S::StateQuitting; ++value) {
        const auto state = static_cast<S::State>(value);
        for (bool shutdown : { false, true }) {
            for (bool checkActive : { false, true }) {
                SCOPED_TRACE(S::stateName(state).toStdString() + (shutdown ? " shutdown" : "")
                    + (checkActive ? " check running" : ""));
                const S::Steps steps = S::stepsFor(shutdown, state, checkActive);
                // A shutdown takes two passes: the first only asks for StateQuitting, and a
                // running check is left alone even then. The pass made in StateQuitting does the
                // rest, which is why the remaining fields are not looked at here.
                if (shutdown && state != S::StateQuitting) {
                    // Only the move to StateQuitting: nothing else is touched.
                    EXPECT_TRUE(steps.enterQuitting);
                    EXPECT_FALSE(steps.networkCheck.has_value());
                    continue;
                }
                EXPECT_FALSE(steps.enterQuitting);
                // Relies on the order of the enumerators: StateLogin and whatever is declared
                // after it, StateQuitting included, has the session enabled.
                EXPECT_EQ(steps.enabled, state >= S::StateLogin);
                EXPECT_EQ(steps.joinAllowed, state == S::StateConnectingRoom || state == S::StateInRoom);
                const bool shouldRun = !shutdown && state == S::StateNetworkCheck;
                // networkCheck is a change, not a condition: empty when the check already is as it
                // should be, true to start it, false to cancel it. StateNetworkCheck with no check
                // running gives true; StateLogin with one still running gives false.
                if (shouldRun == checkActive)
                    EXPECT_FALSE(steps.networkCheck.has_value());
                else
                    EXPECT_EQ(steps.networkCheck, std::optional<bool>(shouldRun));
            }
        }
    }
}

TEST(AppStateSteps, QuittingEnablesTheSessionAndCancelsARunningCheck)
{
    // The second pass of a shutdown that came during the network check: the state is already
    // StateQuitting while the check is still active, and now it is cancelled.
    const S::Steps steps = S::stepsFor(true, S::StateQuitting, true);
    EXPECT_TRUE(steps.enabled);
    EXPECT_FALSE(steps.joinAllowed);
    EXPECT_EQ(steps.networkCheck, std::optional<bool>(false));
}

} // namespace
