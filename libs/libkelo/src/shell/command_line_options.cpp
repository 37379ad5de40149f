/*
 * Turns the raw argument list into start-up switches. One table of options feeds both the Qt
 * parser and the test for options that take a value, so the parser and the relaunch filter agree
 * on which argument is a value. The record's constructor parses, answers help and version
 * requests, then copies the values, with environment variables behind the credentials and the
 * verbose flag. The launch URL lookup uses the same parser setup without those effects, while the
 * early probes search the list directly.
 */
#include "shell/command_line_options.h"

#include "flog.h"
#include "utils.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QtGlobal>
#include <algorithm>

namespace {

const char* const kVerboseEnv = "RUZAZU_VERBOSE";
const char* const kConsoleEnv = "RUZAZU_CONSOLE";
const char* const kNoStdoutEnv = "RUZAZU_NO_STDOUT";
const char* const kUsernameEnv = "RUZAZU_USERNAME";
const char* const kPasswordEnv = "RUZAZU_PASSWORD";

// Shared by the record and the relaunch filter. The table below spells the name out itself, so a
// rename has to change both, or the parser no longer knows the option that is read here.
const QString kPasswordOption = QStringLiteral("password");

struct OptionRow {
    const char* name;
    // Also decides parsing: with a value name, the parser takes the next argument as the value
    // unless the "--name=value" form is used.
    const char* valueName; // nullptr: a switch without value
    const char* defaultValue; // nullptr: none
    const char* description;
    // Hidden options are left out of the help text but are parsed like the others.
    bool hidden;
};

// In the order they are added to the parser.
const OptionRow kOptions[] = {
    { "verbose", nullptr, nullptr, "enable verbose logs {debug level}", false },
    { "url", "url", nullptr, "web launch url", false },
    { "autoacceptwelcome", nullptr, nullptr, "automatically accept all onboarding options", false },
    { "bandwidthProfile", "name", "", "override default bandwidth profile", true },
    { "screenshareQuality", "name", nullptr, "can be used to override the screenshare quality value", true },
    { "color", "when", "auto", "colorize output: auto (default, detect TTY), always (force colors), never (no colors)",
        true },
    { "nocolor", nullptr, nullptr, "disable stdout colors (deprecated, use --color=never)", true },
    { "nostdout", nullptr, nullptr, "disable std out log output hook", true },
    { "console", nullptr, nullptr, "enable console", true },
    { "noupdate", nullptr, nullptr, "skip checking for updates", false },
    { "skipquicksetup", nullptr, nullptr, "skip device setup screen at launch", false },
    { "skipportcheck", nullptr, nullptr, "skip port checking at launch", false },
    { "disableproxysettings", nullptr, nullptr, "disable proxy settings UI", false },
    { "disableleaveroom", nullptr, nullptr, "disable leaving room on stage", false },
    { "forcelogincredentialssaved", nullptr, nullptr, "try to log in with credentials from the credentials store",
        true },
    { "bypasssettings", nullptr, nullptr,
        "avoid loading/saving settings. This runs corvane as if you are starting it for the first time. It also does "
        "not save any changes to settings",
        false },
    { "loglevel", "name", nullptr, "set log severity level (%1)", false },
    { "grpc-logs", nullptr, nullptr, "enable in-depth grpc logs", true },
    { "credentialspersistor", "name", nullptr,
        "use a different credentials persistor in corvane. Supply either <none> or a <filename> to spawn an insecure "
        "persistor, which stores the credentials unencrypted in that file",
        true },
    { "username", "username", nullptr, "username for autologin", true },
    // Other local users can read the command line in the process list.
    { "password", "password", nullptr,
        "password for autologin (visible to other users in the process list: prefer the environment variable "
        "RUZAZU_PASSWORD)",
        true },
#ifdef CORVANE_DEVELOPER_TOOLS
    { "uifuzzer", "count", nullptr, "run the interface fuzzer for <count> actions at start-up (developer builds)",
        true },
    { "uifuzzerquit", nullptr, nullptr, "quit when the interface fuzzer's start-up run is done (developer builds)",
        true },
#endif
};

// Fills the %1 in the description of "loglevel". The loop includes both ends, so a level outside
// DEBU to CRIT would not be listed.
QString logLevelNames()
{
    QStringList names;
    for (flog::level lvl = flog::DEBU; lvl <= flog::CRIT; ++lvl)
        names.append(QString::fromStdString(flog::levelName(lvl)));
    return names.join(QStringLiteral(", "));
}

void addOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("For automatic login set RUZAZU_USERNAME and RUZAZU_PASSWORD in the environment; a password "
                       "given on the command line is visible to other users in the process list."));
    for (const OptionRow& row : kOptions) {
        QString description = QString::fromUtf8(row.description);
        // Only this row has a place marker; QString::arg() on a text without one logs a warning.
        if (qstrcmp(row.name, "loglevel") == 0)
            description = description.arg(logLevelNames());
        QCommandLineOption option(QString::fromUtf8(row.name), description);
        if (row.valueName)
            option.setValueName(QString::fromUtf8(row.valueName));
        // A default shows up in value() but not in isSet(): without "--color", value() gives
        // "auto" while isSet() stays false.
        if (row.defaultValue)
            option.setDefaultValue(QString::fromUtf8(row.defaultValue));
        if (row.hidden)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        // addOption() refuses a name that is already taken, so each row needs its own; "help",
        // "help-all" and "version" are claimed by the calls below.
        parser.addOption(option);
    }
    parser.addPositionalArgument(QStringLiteral("url"), QStringLiteral("web launch url"), QString());
    parser.addHelpOption();
    parser.addVersionOption();
}

// Compares whole names, case-sensitively and without dashes: "loglevel" gives true, "verbose" (a
// switch) and "LogLevel" (unknown) give false.
bool takesValue(QStringView name)
{
    for (const OptionRow& row : kOptions) {
        if (row.valueName && name == QLatin1String(row.name))
            return true;
    }
    return false;
}

// The option wins whenever it is present, even when empty: "--url= room1" gives an empty text, not
// "room1". With neither form, value(0) on the empty list gives an empty string.
QString urlFrom(const QCommandLineParser& parser)
{
    if (parser.isSet(QStringLiteral("url")))
        return parser.value(QStringLiteral("url"));
    return parser.positionalArguments().value(0);
}

#ifdef CORVANE_DEVELOPER_TOOLS
// A whole decimal number from 1 to INT_MAX; anything else is refused (0) with a warning.
int fuzzerActionCount(const QCommandLineParser& parser)
{
    if (!parser.isSet(QStringLiteral("uifuzzer")))
        return 0;
    const QString text = parser.value(QStringLiteral("uifuzzer")).trimmed();
    bool ok = false;
    const int count = text.toInt(&ok, 10);
    // toInt() alone would accept a sign, so "+5" is refused by this test. Overflow is caught by
    // ok: "3000000000" does not fit an int. " 12 " passes as 12 because the text was trimmed.
    const bool digitsOnly = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    if (!ok || !digitsOnly || count < 1) {
        FLOG_WARNING << "ui fuzzer action count ignored: a whole number above 0 is needed"
                     << flog::makeField("value", text.left(32));
        return 0;
    }
    return count;
}
#endif

// The argument must match in full, so "--verbose=1" is not found. Position does not matter: a
// match after "--" counts too.
bool hasWholeArgument(const QStringList& arguments, const char* name)
{
    return arguments.contains(QStringLiteral("--") + QLatin1String(name));
}

} // namespace

CommandLineOptions::CommandLineOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    addOptions(parser);

    // parse() reports errors but does not end the process, so an unknown option is logged and
    // start-up goes on with the options that were understood.
    if (!parser.parse(arguments))
        qInfo() << "Unknown arguments:" << parser.unknownOptionNames();

    // parse() only records these requests, so each is acted on here by hand. They come before the
    // values are copied because each of them ends the process.
    if (parser.isSet(QStringLiteral("help-all"))) {
        // Only process() shows the generic Qt options; it ends the process.
        parser.process(QStringList { arguments.value(0), QStringLiteral("--help-all") });
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    username = parser.value(QStringLiteral("username"));
    password = parser.value(kPasswordOption);
    credentialsPersistor = parser.value(QStringLiteral("credentialspersistor"));
    // Tests for empty text rather than for a missing option, so "--username=" falls back to the
    // environment as well. A non-empty name on the command line wins over the variable.
    if (username.isEmpty())
        username = utils::envValue(kUsernameEnv);
    // The warning names the variable to use instead and leaves the password itself out of the log.
    if (!password.isEmpty()) {
        FLOG_WARNING << "password given on the command line is visible to other users"
                     << flog::makeField("prefer", kPasswordEnv);
    } else {
        password = utils::envValue(kPasswordEnv);
    }
    // Either source is enough: when the environment flag is set, no argument can turn verbose off.
    verbose = parser.isSet(QStringLiteral("verbose")) || utils::envFlag(kVerboseEnv);
    autoAcceptWelcome = parser.isSet(QStringLiteral("autoacceptwelcome"));
    bandwidthProfile = parser.value(QStringLiteral("bandwidthProfile"));
    screenshareQuality = parser.value(QStringLiteral("screenshareQuality"));
    noUpdate = parser.isSet(QStringLiteral("noupdate"));
    skipQuickSetup = parser.isSet(QStringLiteral("skipquicksetup"));
    skipPortCheck = parser.isSet(QStringLiteral("skipportcheck"));
    disableProxySettings = parser.isSet(QStringLiteral("disableproxysettings"));
    disableLeaveRoom = parser.isSet(QStringLiteral("disableleaveroom"));
    forceLoginCredentialsSaved = parser.isSet(QStringLiteral("forcelogincredentialssaved"));
    bypassSettings = parser.isSet(QStringLiteral("bypasssettings"));
    // Kept as typed, without a check against the level names listed in the help.
    logLevel = parser.value(QStringLiteral("loglevel"));
    url = urlFrom(parser);
#ifdef CORVANE_DEVELOPER_TOOLS
    // Zero stands for an absent option as well as for a refused count.
    uiFuzzerActionCount = fuzzerActionCount(parser);
    uiFuzzerQuitAfterCompletion = parser.isSet(QStringLiteral("uifuzzerquit"));
#endif
}

// Needs the full option table although only the URL is wanted: in "app --loglevel info room1" the
// parser must know that "info" belongs to "--loglevel", or it would be the first positional
// argument. The result of parse() is ignored, so unknown options do not matter.
QString CommandLineOptions::launchUrlArgument(const QStringList& arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    parser.parse(arguments);
    return urlFrom(parser);
}

// Walks the list once, copying what is kept: "app --username ann --password pw room1" becomes "app
// --username ann room1". The "--password=pw" form is a single argument and is dropped alone.
QStringList CommandLineOptions::argumentsForRelaunch(const QStringList& arguments)
{
    static const QString option = QStringLiteral("--") + kPasswordOption;
    static const QString prefix = option + QLatin1Char('=');

    QStringList out;
    out.reserve(arguments.size());
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (i == 0) { // the program path
            out.append(argument);
            continue;
        }
        // The rest is copied in one go and the walk stops, since going on would drop a positional
        // argument that happens to read "--password".
        if (argument == QLatin1String("--")) {
            out.append(arguments.mid(i));
            break;
        }
        if (argument == option) {
            // When the option is the last argument, this only moves the index past the end and the
            // loop finishes.
            ++i; // and its value
            continue;
        }
        if (argument.startsWith(prefix))
            continue;
        out.append(argument);
        // The value of another option is never an option itself, as the parser sees it.
        if (argument.startsWith(QLatin1String("--")) && !argument.contains(QLatin1Char('='))
            && takesValue(QStringView(argument).mid(2)) && i + 1 < arguments.size()) {
            // Copying the value here keeps it away from the password tests above. In "--username
            // --password x" the parser takes "--password" as the user name, so it is copied as a
            // value and "x" is then looked at by itself.
            out.append(arguments.at(++i));
        }
    }
    return out;
}

bool CommandLineOptions::optionTakesValue(QStringView name) { return takesValue(name); }

bool hasVerboseSwitch(const QStringList& arguments)
{
    return hasWholeArgument(arguments, "verbose") || utils::envFlag(kVerboseEnv);
}

bool hasConsoleSwitch(const QStringList& arguments)
{
    return hasWholeArgument(arguments, "console") || utils::envFlag(kConsoleEnv);
}

bool hasNoStdoutSwitch(const QStringList& arguments)
{
    return hasWholeArgument(arguments, "nostdout") || utils::envFlag(kNoStdoutEnv);
}

bool hasGrpcLogsSwitch(const QStringList& arguments) { return hasWholeArgument(arguments, "grpc-logs"); }

// An unrecognised mode is passed over: "--color=red --color=never" gives Never. "--nocolor" is
// looked at only after the loop, so "--color=auto --nocolor" gives Auto. Only the form with "=" is
// matched here.
std::optional<ColorMode> colorSwitch(const QStringList& arguments)
{
    static const QString prefix = QStringLiteral("--color=");
    for (const QString& argument : arguments) {
        if (!argument.startsWith(prefix))
            continue;
        const QStringView mode = QStringView(argument).mid(prefix.size());
        if (mode == QLatin1String("always"))
            return ColorMode::Always;
        if (mode == QLatin1String("never"))
            return ColorMode::Never;
        if (mode == QLatin1String("auto"))
            return ColorMode::Auto;
    }
    if (hasWholeArgument(arguments, "nocolor"))
        return ColorMode::Never;
    return std::nullopt;
}

// Has to match the "forcelogincredentialssaved" row of the table, or the restarted instance would
// report it as unknown.
QString forceLoginCredentialsSavedSwitch() { return QStringLiteral("--forcelogincredentialssaved"); }
