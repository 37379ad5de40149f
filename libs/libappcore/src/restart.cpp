/*
 * Carries a restart across the end of the application objects. argumentsForRestart() filters the
 * command line in one pass, scheduleRestart() stores the result in a function-local static, and
 * resetAndRestartIfNecessary() takes it out, purges the settings files and starts the program. The
 * purge comes before the start, so the new process does not find the old files.
 */
#include "restart.h"

#include "core/dyn_settings.h"
#include "flog.h"
#include "proxy_environment.h"
#include "shell/command_line_options.h"
#include "utils.h"

#include <QProcess>

#include <utility>

namespace {

// Lives past the application objects; only the main thread touches it.
struct ScheduledRestart {
    bool scheduled = false;
    QString program;
    QStringList arguments;
};

ScheduledRestart& scheduledRestart()
{
    static ScheduledRestart restart;
    return restart;
}

const QString urlOption = QStringLiteral("--url");
const QString endOfOptions = QStringLiteral("--");

} // namespace

QStringList argumentsForRestart(const QStringList& arguments, bool keepStoredLogin)
{
    if (arguments.isEmpty())
        return {};
    const QString launchUrl = CommandLineOptions::launchUrlArgument(arguments);
    const QStringList kept = CommandLineOptions::argumentsForRelaunch(arguments);
    // An empty launch URL matches nothing; otherwise empty positional arguments would be dropped.
    const auto isLaunchUrl = [&launchUrl](const QString& argument) {
        return !launchUrl.isEmpty() && argument == launchUrl;
    };

    QStringList out;
    out.reserve(kept.size() + 1);
    qsizetype endOfOptionsAt = -1;
    bool storedLoginSwitch = false;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const QString& argument = kept.at(i);
        if (i == 0) { // the program path
            out.append(argument);
            continue;
        }
        if (endOfOptionsAt >= 0) { // positional only
            if (!isLaunchUrl(argument))
                out.append(argument);
            continue;
        }
        if (argument == endOfOptions) {
            // An index into the output, not the input, because dropped arguments shift the
            // positions.
            endOfOptionsAt = out.size();
            out.append(argument);
            continue;
        }
        if (argument == urlOption) {
            ++i; // and its value, when there is one
            continue;
        }
        // The plain form was handled above, so no value follows here that would need skipping.
        if (argument.startsWith(urlOption))
            continue;
        if (argument.startsWith(QLatin1String("--"))) {
            out.append(argument);
            if (argument == forceLoginCredentialsSavedSwitch())
                storedLoginSwitch = true;
            // The value is copied along with its option, so that it is not itself taken for an
            // option or for the launch URL. "--name=value" already holds its value.
            if (!argument.contains(QLatin1Char('='))
                && CommandLineOptions::optionTakesValue(QStringView(argument).mid(2)) && i + 1 < kept.size()) {
                out.append(kept.at(++i));
            }
            continue;
        }
        // A lone "-" is not a switch and falls through to the positional check.
        if (argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) { // short switches, no value
            out.append(argument);
            continue;
        }
        if (!isLaunchUrl(argument))
            out.append(argument);
    }
    // For "corvane --url X -- a" the output is "corvane -- a" with the index at 1, so the switch
    // goes in at 1 and gives "corvane <switch> -- a".
    if (keepStoredLogin && !storedLoginSwitch) {
        // Before "--", where it still counts as an option.
        if (endOfOptionsAt >= 0)
            out.insert(endOfOptionsAt, forceLoginCredentialsSavedSwitch());
        else
            out.append(forceLoginCredentialsSavedSwitch());
    }
    return out;
}

void scheduleRestart(const QString& program, const QStringList& arguments)
{
    ScheduledRestart& restart = scheduledRestart();
    restart.scheduled = true;
    restart.program = program;
    restart.arguments = arguments;
}

bool isRestartScheduled() { return scheduledRestart().scheduled; }

void resetAndRestartIfNecessary()
{
    if (!scheduledRestart().scheduled)
        return;
    // Taking the values out clears the schedule first, so a second call does nothing.
    const ScheduledRestart restart = std::exchange(scheduledRestart(), ScheduledRestart());

    DynSettings::purgeAllLocalSettingsFiles();

    // This platform has no application bundles: the program itself is started.
    const QString shownPath = utils::scrubUserName(restart.program);
    FLOG_INFO << "relaunching corvane" << flog::makeField("processFilepath", shownPath);
    QProcess process;
    process.setProgram(restart.program);
    process.setArguments(restart.arguments);
    process.setProcessEnvironment(startupEnvironment());
    // Detached, so the new process outlives this one.
    if (!process.startDetached()) {
        FLOG_ERROR << "startDetached failed to start process" << flog::makeField("processFilepath", shownPath)
                   << flog::makeField("error", process.errorString());
    }
}
