// The client's command line: the parsed record, the launch URL a later start
// hands over, the arguments of a relaunch and the early switch probes, on
// argument lists cut from the input at NUL bytes.
//
// A relaunch must read as the same command line without the password.
#include "fuzz_support.h"
#include "shell/command_line_options.h"

namespace {

// Whether the parser would show the help or the version (both end the
// process): an option of those names after "--", or a short option cluster holding
// one of their letters, before a "--" that is no option's value. Also true for
// some lists where the parser would not, which are merely skipped.
bool endsProcess(const QStringList& arguments)
{
    // The client's options that take a value: written without "=", the next
    // argument is that value, even "--".
    static const QStringList valued { "url", "bandwidthProfile", "screenshareQuality", "color", "loglevel",
        "credentialspersistor", "username", "password" };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            return false;
        if (argument.startsWith(QLatin1String("--"))) {
            const QString name = argument.mid(2).section(QLatin1Char('='), 0, 0);
            // The parser takes any name of an option after "--", the one-letter ones too.
            static const QStringList names { "help", "help-all", "h", "?", "version", "v" };
            if (names.contains(name))
                return true;
            if (!argument.contains(QLatin1Char('=')) && valued.contains(name))
                ++i;
        } else if (argument.startsWith(QLatin1Char('-'))) {
            if (argument.contains(QLatin1Char('h')) || argument.contains(QLatin1Char('v'))
                || argument.contains(QLatin1Char('?')))
                return true;
        }
    }
    return false;
}

QString describe(const QStringList& arguments)
{
    QStringList quoted;
    for (const QString& argument : arguments)
        quoted << QLatin1Char('"') + argument + QLatin1Char('"');
    return quoted.join(QLatin1Char(' '));
}

void checkSame(const CommandLineOptions& a, const CommandLineOptions& b, const QStringList& arguments)
{
    const bool same = a.noUpdate == b.noUpdate && a.verbose == b.verbose && a.autoAcceptWelcome == b.autoAcceptWelcome
        && a.skipQuickSetup == b.skipQuickSetup && a.skipPortCheck == b.skipPortCheck
        && a.disableProxySettings == b.disableProxySettings && a.disableLeaveRoom == b.disableLeaveRoom
        && a.forceLoginCredentialsSaved == b.forceLoginCredentialsSaved && a.bypassSettings == b.bypassSettings
        && a.screenshareQuality == b.screenshareQuality && a.bandwidthProfile == b.bandwidthProfile && a.url == b.url
        && a.username == b.username && a.logLevel == b.logLevel && a.credentialsPersistor == b.credentialsPersistor;
    fuzz::check(same, "the relaunch reads differently", describe(arguments));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    // The record falls back to these; the checks compare the command line alone.
    qunsetenv("RUZAZU_USERNAME");
    qunsetenv("RUZAZU_PASSWORD");
    qunsetenv("RUZAZU_VERBOSE");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    QStringList arguments { QStringLiteral("corvane") };
    arguments << input.texts();
    if (endsProcess(arguments))
        return 0;

    const CommandLineOptions options(arguments);
    fuzz::check(CommandLineOptions::launchUrlArgument(arguments) == options.url,
        "the handed-over launch url differs from the record's", describe(arguments));

    const QStringList relaunch = CommandLineOptions::argumentsForRelaunch(arguments);
    fuzz::check(relaunch.value(0) == arguments.value(0), "the relaunch lost the program", describe(relaunch));
    const CommandLineOptions relaunched(relaunch);
    fuzz::check(relaunched.password.isEmpty(), "the password reaches the relaunch", describe(arguments));
    checkSame(options, relaunched, arguments);

    hasVerboseSwitch(arguments);
    hasConsoleSwitch(arguments);
    hasNoStdoutSwitch(arguments);
    hasGrpcLogsSwitch(arguments);
    colorSwitch(arguments);
    return 0;
}
