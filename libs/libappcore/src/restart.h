// Settings reset and relaunch.
//
// A settings reset is an orderly shutdown after which, once the application
// objects are gone (so that no settings object can write its file again), the
// settings files are removed and a new instance of the client starts with the
// command line of this one. The two values survive the application objects:
// AppCore::resetSettings schedules them, the entry point runs
// resetAndRestartIfNecessary after it has destroyed the application objects.
#pragma once

#include <QString>
#include <QStringList>

// The arguments (program path first) for the new instance of a client
// started with |arguments| (program path first): the password option goes
// with its value; the url option goes in both forms, "--url=X" and "--url X"
// (every argument beginning with "--url", and the value after a plain
// "--url"); a positional argument equal to the launch URL goes too, so that
// the new instance does not join the room again. Everything else is kept in
// its order. "--forcelogincredentialssaved" is appended (once) when
// |keepStoredLogin|.
QStringList argumentsForRestart(const QStringList& arguments, bool keepStoredLogin);

// Schedules the purge of the settings files and the start of |program| with
// |arguments| for resetAndRestartIfNecessary. A later call replaces the
// arguments.
void scheduleRestart(const QString& program, const QStringList& arguments);

// Whether a restart is scheduled.
bool isRestartScheduled();

// Runs what a settings reset scheduled, once: removes every settings file
// (DynSettings::purgeAllLocalSettingsFiles), then starts the new instance
// detached with the environment this process was started with (what this
// process has put into its own environment since, such as QSG_NO_VSYNC or the
// exported http_proxy, stays out; the new instance applies its own start-up
// steps). A failed start is logged; the caller exits normally all the same.
// Without a scheduled restart it does nothing.
void resetAndRestartIfNecessary();
