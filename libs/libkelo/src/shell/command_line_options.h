// The client's start-up switches.
//
// Two mechanisms work side by side: the early switch probes below, plain
// searches of the raw argument list that the entry point runs before any Qt
// application object exists (they shape logging), and CommandLineOptions, the
// record the application core builds once with QCommandLineParser and keeps,
// read-only, for the life of the process.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class CommandLineOptions {
public:
    // Parses |arguments| (program path first) and fills the record. Shows the
    // help or the version and ends the process with code 0 when asked to.
    explicit CommandLineOptions(const QStringList& arguments);

    bool noUpdate = false;
    bool verbose = false;
    bool autoAcceptWelcome = false;
    bool skipQuickSetup = false;
    bool skipPortCheck = false;
    bool disableProxySettings = false;
    bool disableLeaveRoom = false;
    bool forceLoginCredentialsSaved = false;
    bool bypassSettings = false;
    QString screenshareQuality;
    QString bandwidthProfile;
    QString url;
    QString username;
    QString password;
    QString logLevel;
    QString credentialsPersistor;
    // The interface fuzzer's start options ("--uifuzzer <count>", "--uifuzzerquit"):
    // builds with developer tools only; elsewhere the options are unknown.
    int uiFuzzerActionCount = 0;
    bool uiFuzzerQuitAfterCompletion = false;

    // The launch URL text that the record's |url| would hold for |arguments|:
    // the value of the url option, else the first positional argument. Logs
    // nothing and never ends the process.
    static QString launchUrlArgument(const QStringList& arguments);

    // |arguments| fit to be handed to a new instance of the client: the
    // password option is dropped together with its value (it would show in
    // the process list again, and the environment variable reaches the new
    // instance anyway). Arguments after "--" are positional and kept.
    static QStringList argumentsForRelaunch(const QStringList& arguments);

    // Whether the option |name| (without dashes) takes a value, so that in
    // the form "--name value" the next argument is its value.
    static bool optionTakesValue(QStringView name);
};

// The colour decision of the command line.
enum class ColorMode {
    Auto = 0,
    Always = 1,
    Never = 2,
};

// Early switch probes: each looks for one whole argument "--<name>"
// (case-sensitive); the first three fall back to an environment flag.
bool hasVerboseSwitch(const QStringList& arguments); // RUZAZU_VERBOSE
bool hasConsoleSwitch(const QStringList& arguments); // RUZAZU_CONSOLE
bool hasNoStdoutSwitch(const QStringList& arguments); // RUZAZU_NO_STDOUT
bool hasGrpcLogsSwitch(const QStringList& arguments);
// The first "--color=<mode>" whose mode is exactly "always", "never" or
// "auto" decides; else "--nocolor" gives Never; else no value.
std::optional<ColorMode> colorSwitch(const QStringList& arguments);
// "--forcelogincredentialssaved", for the arguments of a restart.
QString forceLoginCredentialsSavedSwitch();
