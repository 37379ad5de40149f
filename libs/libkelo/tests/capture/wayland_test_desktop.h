// A Wayland desktop of the test's own, on the test's session bus: sway on its
// headless back end with one output of a known size (HEADLESS-1), the desktop
// portal (xdg-desktop-portal with the wlroots back end, set to share that
// output without asking) and a full-screen window of coloured bars on it.
// PipeWire is the test's own (pipewiretest::Daemons), started before this.
//
// sway refuses to run as root: a root test runs it as "nobody", in a runtime
// folder of its own that nobody may use; the portal and the window reach its
// socket by its full path. Everything ends with this object, and dies with the
// test program.
#pragma once

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace waylandtest {

// start() brings up sway, then the two halves of the portal, then the bars window, and each stage
// uses what the one before it left. Sway's sockets give m_waylandDisplay and m_swaySocket, and
// desktopEnvironment() passes the display on to the later programs. A stage counts as up only when
// waitFor() has seen proof of it: a socket and an output, a name on the bus, or a printed word.
class Desktop {
public:
    // Paths of the programs built for the test. The bars window is run without arguments and has
    // to print "shown" on its standard output, which startBars() waits for.
    struct Programs {
        // The bars window and the portal's screen-copy helper library (see
        // screencopy_shared_memory_preload.cpp).
        QString barsWindow;
        QString screencopyPreload;
    };

    // Only stores its arguments. The size takes effect in start(), when sway's configuration is
    // written.
    Desktop(QSize outputSize, Programs programs)
        : m_outputSize(outputSize)
        , m_programs(std::move(programs))
    {
    }
    ~Desktop() { stop(); }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Why the desktop cannot be made here, or an empty string.
    static QString missingPrograms()
    {
        for (const char* program : { "sway", "swaymsg", "setpriv" })
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                return QStringLiteral("%1 is not installed").arg(QString::fromLatin1(program));
        // These two are started by their full path and not through PATH, so the file itself is
        // looked for.
        for (const QString& program : { backendPath(), frontendPath() })
            if (!QFile::exists(program))
                return QStringLiteral("%1 is not installed").arg(program);
        return {};
    }

    static QString backendPath() { return QStringLiteral("/usr/libexec/xdg-desktop-portal-wlr"); }
    static QString frontendPath() { return QStringLiteral("/usr/libexec/xdg-desktop-portal"); }

    bool start(QString* error)
    {
        // The first stage that fails keeps the later ones from running, so *error holds that
        // stage's message. stop() then ends whatever was already up.
        if (!startCompositor(error) || !startPortal(error) || !startBars(error)) {
            stop();
            return false;
        }
        return true;
    }

    void stop()
    {
        // Clients go before the compositor they are connected to, the reverse of the starting
        // order. Each process has 10 s to end after SIGTERM, then is killed and given 5 s more, so
        // four stuck ones take up to 60 s. Those never started are skipped.
        for (QProcess* process : { &m_bars, &m_frontend, &m_backend, &m_compositor }) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(10000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        // mkdtemp() made this folder, so no QTemporaryDir removes it. It goes only after sway has
        // been dealt with, and the cleared path makes a second stop(), as from the destructor
        // after a failed start, leave it alone.
        if (!m_swayRuntime.isEmpty()) {
            QDir(m_swayRuntime).removeRecursively();
            m_swayRuntime.clear();
        }
    }

    QString waylandDisplay() const { return m_waylandDisplay; }
    QString swaySocket() const { return m_swaySocket; }
    // startBackend() appends to this log, so after a restart it still holds the output of the
    // earlier runs.
    QString backendLogPath() const { return m_dir.filePath(QStringLiteral("portal-wlr.log")); }
    QString backendLog() const
    {
        QFile file(backendLogPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Runs swaymsg with |arguments|; its output.
    QString swaymsg(const QStringList& arguments) const
    {
        // Blocks for up to 10 s without turning the event loop. If swaymsg cannot start, the
        // result is an empty string, so callers look for the text they expect.
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SWAYSOCK"), m_swaySocket);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("swaymsg"), arguments);
        process.waitForFinished(10000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

private:
    // Runs in the child between fork and exec. The kernel drops this setting when a process
    // changes its user, which is why a root run asks setpriv to set it again for sway.
    static void dieWithTheTest() { ::prctl(PR_SET_PDEATHSIG, SIGTERM); }

    // The condition is tried before the clock is read, so one that already holds returns at once.
    // The limit is checked only between tries, so a slow condition can overrun it. Callers also
    // let the condition store what it finds.
    static bool waitFor(const std::function<bool()>& condition, int milliseconds = 60000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > milliseconds)
                return false;
            // The calls to the names this test owns are answered meanwhile.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return true;
    }

    bool startCompositor(QString* error)
    {
        // mkdtemp() writes the real name over the X's, so the buffer must be writable and holds
        // the folder's path from here on. The folder is made with mode 0700, open to its owner
        // alone.
        QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/corvane-sway.XXXXXX"));
        if (!::mkdtemp(pattern.data())) {
            *error = QStringLiteral("no runtime folder for sway");
            return false;
        }
        m_swayRuntime = QFile::decodeName(pattern);
        const QString config = m_swayRuntime + QStringLiteral("/sway.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("cannot write sway's configuration");
            return false;
        }
        // For a size of 1280 by 720 the first line reads "output HEADLESS-1 resolution 1280x720
        // position 0 0". The same output name is used in the portal's configuration and in the
        // check at the end of this method.
        file.write(QStringLiteral("output HEADLESS-1 resolution %1x%2 position 0 0\n"
                                  "default_border none\n"
                                  "focus_follows_mouse no\n")
                       .arg(m_outputSize.width())
                       .arg(m_outputSize.height())
                       .toUtf8());
        // Closing flushes QFile's buffer, so sway finds the whole text when it reads the file.
        file.close();
        QStringList command;
        // Sway must create its sockets in the 0700 folder, so as "nobody" it has to own it.
        // Without root the folder already belongs to the right user and sway is run directly.
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody || ::chown(pattern.constData(), nobody->pw_uid, nobody->pw_gid) != 0
                || ::chown(QFile::encodeName(config).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
                *error = QStringLiteral("cannot hand sway's runtime folder to nobody");
                return false;
            }
            // setpriv drops root's extra groups as well, then replaces itself with sway in the
            // same process, so the signals from stop() reach sway itself.
            command = { QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                QStringLiteral("--clear-groups"), QStringLiteral("--pdeathsig"), QStringLiteral("TERM") };
        }
        command << QStringLiteral("sway") << QStringLiteral("-c") << config;
        // Built from nothing, unlike desktopEnvironment(): sway sees only the variables set here
        // and none of the test's own display or session settings.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        environment.insert(QStringLiteral("HOME"), m_swayRuntime);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_swayRuntime);
        // No hardware is needed: outputs exist in memory only, pixman draws on the CPU, and
        // wlroots accepts that there are no input devices.
        environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        m_compositor.setProcessEnvironment(environment);
        m_compositor.setChildProcessModifier(&Desktop::dieWithTheTest);
        m_compositor.setStandardOutputFile(m_dir.filePath(QStringLiteral("sway.log")));
        // Appends because standard output goes to the same file: truncating it here as well could
        // wipe what is already there.
        m_compositor.setStandardErrorFile(m_dir.filePath(QStringLiteral("sway.log")), QIODevice::Append);
        // The list is passed by reference, so it is read after takeFirst() has removed the program
        // from it. Without root that leaves "sway" as the program and "-c" with the path as
        // arguments.
        m_compositor.start(command.takeFirst(), command);
        if (!m_compositor.waitForStarted(10000)) {
            *error = QStringLiteral("sway did not start");
            return false;
        }
        // A sway that has ended also stops the wait, so that a failed start is reported at once
        // and not after 60 s. The state is tested again below to tell the two cases apart.
        const bool ready = waitFor([this] {
            if (m_compositor.state() == QProcess::NotRunning)
                return true;
            const QDir runtime(m_swayRuntime);
            // Sockets are listed only with QDir::System. A name such as wayland-1 is kept and
            // wayland-1.lock is passed over. The full path is stored because clients have another
            // XDG_RUNTIME_DIR, and libwayland takes an absolute WAYLAND_DISPLAY as it is.
            const QStringList displays = runtime.entryList({ QStringLiteral("wayland-*") }, QDir::System);
            const QStringList ipc = runtime.entryList({ QStringLiteral("sway-ipc.*.sock") }, QDir::System);
            for (const QString& name : displays)
                if (!name.endsWith(QStringLiteral(".lock")))
                    m_waylandDisplay = runtime.filePath(name);
            if (!ipc.isEmpty())
                m_swaySocket = runtime.filePath(ipc.constFirst());
            return !m_waylandDisplay.isEmpty() && !m_swaySocket.isEmpty();
        });
        if (!ready || m_compositor.state() == QProcess::NotRunning) {
            *error = QStringLiteral("sway made no display: %1").arg(fileText(QStringLiteral("sway.log")));
            return false;
        }
        // The output is there once sway answers for it.
        if (!waitFor([this] { return swaymsg({ QStringLiteral("-t"), QStringLiteral("get_outputs") }).contains(QStringLiteral("HEADLESS-1")); })) {
            *error = QStringLiteral("sway shows no output HEADLESS-1");
            return false;
        }
        return true;
    }

    // Starts from the test's own environment, so the programs join the same session bus. Without
    // DISPLAY they cannot fall back to an X server.
    QProcessEnvironment desktopEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("sway"));
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        environment.remove(QStringLiteral("DISPLAY"));
        // Our sanitizer's options are for our programs only.
        environment.remove(QStringLiteral("ASAN_OPTIONS"));
        environment.remove(QStringLiteral("LSAN_OPTIONS"));
        return environment;
    }

    static bool owned(const QString& name)
    {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value();
    }

    bool startPortal(QString* error)
    {
        // The document portal and the secret service that the portal asks for at its start are not
        // wanted here: the first would mount a file system in the test's runtime folder. Owning
        // their names keeps the bus from starting them; the calls to them fail at once.
        for (const char* name : { "org.freedesktop.portal.Documents", "org.freedesktop.secrets" })
            QDBusConnection::sessionBus().registerService(QString::fromLatin1(name));
        // The back end owns its bus name before the front end is started.
        return startBackend(error) && startFrontend(error);
    }

public:
    // Ends the portal's wlroots back end, as a crash of it would.
    void endBackend()
    {
        m_backend.terminate();
        m_backend.waitForFinished(10000);
    }

    bool startBackend(QString* error)
    {
        const QString config = m_dir.filePath(QStringLiteral("portal-wlr.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)
            || file.write("[screencast]\nchooser_type=none\noutput_name=HEADLESS-1\n") < 0) {
            *error = QStringLiteral("cannot write the portal's configuration");
            return false;
        }
        file.close();
        QProcessEnvironment backend = desktopEnvironment();
        // Set for the back end alone: the dynamic loader puts this library ahead of the others,
        // and the front end and the bars window must not get it.
        backend.insert(QStringLiteral("LD_PRELOAD"), m_programs.screencopyPreload);
        m_backend.setProcessEnvironment(backend);
        m_backend.setChildProcessModifier(&Desktop::dieWithTheTest);
        m_backend.setStandardOutputFile(backendLogPath(), QIODevice::Append);
        m_backend.setStandardErrorFile(backendLogPath(), QIODevice::Append);
        // -r takes the bus name over from an earlier owner, and the debug level fills the log that
        // backendLog() returns.
        m_backend.start(backendPath(), { QStringLiteral("-r"), QStringLiteral("-l"), QStringLiteral("DEBUG"),
                                           QStringLiteral("-c"), config });
        // waitForStarted() shows only that the program was executed; owning the name shows that it
        // can be called. waitFor() also returns true when the process has ended, hence the last
        // test.
        if (!m_backend.waitForStarted(10000)
            || !waitFor([this] { return m_backend.state() == QProcess::NotRunning
                                     || owned(QStringLiteral("org.freedesktop.impl.portal.desktop.wlr")); })
            || m_backend.state() == QProcess::NotRunning) {
            *error = QStringLiteral("the portal's wlroots back end did not start: %1").arg(backendLog());
            return false;
        }
        return true;
    }

private:
    bool startFrontend(QString* error)
    {
        m_frontend.setProcessEnvironment(desktopEnvironment());
        m_frontend.setChildProcessModifier(&Desktop::dieWithTheTest);
        m_frontend.setStandardOutputFile(m_dir.filePath(QStringLiteral("portal.log")));
        m_frontend.setStandardErrorFile(m_dir.filePath(QStringLiteral("portal.log")), QIODevice::Append);
        m_frontend.start(frontendPath(), { QStringLiteral("-r") });
        if (!m_frontend.waitForStarted(10000)
            || !waitFor([this] { return m_frontend.state() == QProcess::NotRunning
                                     || owned(QStringLiteral("org.freedesktop.portal.Desktop")); })
            || m_frontend.state() == QProcess::NotRunning) {
            *error = QStringLiteral("the desktop portal did not start: %1").arg(fileText(QStringLiteral("portal.log")));
            return false;
        }
        return true;
    }

    bool startBars(QString* error)
    {
        QProcessEnvironment environment = desktopEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        // Ended by a signal: no leak report of the toolkit's display connection.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        m_bars.setProcessEnvironment(environment);
        m_bars.setChildProcessModifier(&Desktop::dieWithTheTest);
        // Only standard error goes to a file. Standard output stays a pipe, as the word "shown" is
        // read from it.
        m_bars.setStandardErrorFile(m_dir.filePath(QStringLiteral("bars.log")));
        m_bars.start(m_programs.barsWindow, {});
        if (!m_bars.waitForStarted(10000)
            || !waitFor([this] {
                   // Waits up to 50 ms for output. The pieces are joined before the search, so
                   // "sho" and "wn" from two reads still match.
                   m_bars.waitForReadyRead(50);
                   m_barsOutput += m_bars.readAllStandardOutput();
                   return m_bars.state() == QProcess::NotRunning || m_barsOutput.contains("shown");
               })
            || m_bars.state() == QProcess::NotRunning) {
            *error = QStringLiteral("the bars window did not show: %1").arg(fileText(QStringLiteral("bars.log")));
            return false;
        }
        return true;
    }

    QString fileText(const QString& name) const
    {
        QFile file(m_dir.filePath(name));
        // Keeps the last 4000 bytes, so an error message shows the end of a long log.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(4000)) : QString();
    }

    QSize m_outputSize;
    Programs m_programs;
    // Declared before the processes and so destroyed after them: the logs' folder outlasts the
    // programs that write there.
    QTemporaryDir m_dir;
    QString m_swayRuntime;
    QString m_waylandDisplay;
    QString m_swaySocket;
    QByteArray m_barsOutput;
    QProcess m_compositor;
    QProcess m_backend;
    QProcess m_frontend;
    QProcess m_bars;
};

} // namespace waylandtest
