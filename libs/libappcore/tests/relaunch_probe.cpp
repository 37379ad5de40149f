// A client stand-in for the settings-reset tests (appcore_app_core_restart_gui_test).
//
// Its first start (no "first-start" file in CORVANE_PROBE_DIR) behaves like the
// entry point: it changes its own environment the way the client does, builds
// an application core, asks it for a settings reset, runs the event loop until
// the shutdown has ended it, destroys the core and the Qt application object
// and then calls resetAndRestartIfNecessary. CORVANE_PROBE_MODE varies that:
//   shutdown-first  a shutdown runs already when the reset is asked for;
//   missing         the program file is gone before the relaunch;
//   noexec          the program file is no longer executable;
//   locked          the settings files cannot be removed.
// The start that the relaunch makes writes its arguments, a few environment
// variables and whether the core settings file exists into "second-start.json"
// and ends at once.
#include "app_core.h"
#include "core/dyn_settings.h"
#include "log_capture.h"
#include "proxy_environment.h"
#include "restart.h"
#include "shell/core_settings.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QSaveFile>
#include <QTimer>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

const char* const recordedVariables[]
    = { "QSG_NO_VSYNC", "http_proxy", "GRPC_DNS_RESOLVER", "TMPDIR", "RUZAZU_PASSWORD", "CORVANE_PROBE_MODE" };

class ProbeCore : public AppCore {
public:
    using AppCore::AppCore;
    void openExternalUrl(const QUrl&) override { }
};

QString coreSettingsFile()
{
    DynSettings probe;
    probe.setFilename(coreSettingsFileName);
    return probe.filePath();
}

QJsonObject environmentRecord()
{
    QJsonObject environment;
    for (const char* name : recordedVariables) {
        if (qEnvironmentVariableIsSet(name))
            environment.insert(QLatin1String(name), qEnvironmentVariable(name));
        else
            environment.insert(QLatin1String(name), QJsonValue::Null);
    }
    return environment;
}

bool writeJson(const QString& path, const QJsonObject& object)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(object).toJson());
    return file.commit();
}

// Makes the settings files impossible to remove: a read-only folder, and for
// a process that ignores that (root), the files' immutable flag. Returns how
// many files are locked for sure.
int lockSettingsFiles()
{
    const QDir dir(utils::settingsDir());
    const QStringList names = dir.entryList({ QStringLiteral("*.ini") }, QDir::Files);
    int locked = 0;
    for (const QString& name : names) {
        const int fd = ::open(QFile::encodeName(dir.filePath(name)).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0)
                ++locked;
        }
        ::close(fd);
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    return ::geteuid() == 0 ? locked : static_cast<int>(names.size());
}

// The records of the run, for the test to read.
bool writeLog(const QString& path)
{
    QJsonArray records;
    for (const CapturedRecord& captured : LogCapture::instance().records()) {
        QJsonObject record;
        record.insert("level", static_cast<int>(captured.level));
        record.insert("message", QString::fromStdString(captured.message));
        QJsonObject fields;
        for (const flog::field& field : captured.fields)
            fields.insert(QString::fromStdString(field.key), QString::fromStdString(field.value));
        record.insert("fields", fields);
        records.append(record);
    }
    QJsonObject object;
    object.insert("records", records);
    return writeJson(path, object);
}

int secondStart(int argc, char** argv, const QString& dir)
{
    QJsonArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QJsonObject record;
    record.insert("arguments", arguments);
    record.insert("environment", environmentRecord());
    record.insert("settingsFileExists", QFileInfo::exists(coreSettingsFile()));
    return writeJson(QDir(dir).filePath("second-start.json"), record) ? 0 : 3;
}

int firstStart(int argc, char** argv, const QString& dir)
{
    const QString mode = qEnvironmentVariable("CORVANE_PROBE_MODE");
    int code = 0;
    {
        QGuiApplication app(argc, argv);
        // What the entry point and the core write into their own environment.
        qputenv("GRPC_DNS_RESOLVER", "native");
        qunsetenv("TMPDIR");
        exportProxyEnvironment(QNetworkProxy(QNetworkProxy::HttpProxy, "proxy.invalid", 3128));
        {
            ProbeCore core(app, AppCore::Config());
            QJsonObject record;
            record.insert("environment", environmentRecord());
            record.insert("settingsFileExists", QFileInfo::exists(coreSettingsFile()));
            if (!writeJson(QDir(dir).filePath("first-start.json"), record))
                return 4;
            if (mode == QLatin1String("shutdown-first"))
                core.shutdown();
            QTimer::singleShot(0, &core, &AppCore::resetSettings);
            code = QGuiApplication::exec();
            if (mode == QLatin1String("missing"))
                QFile::remove(QCoreApplication::applicationFilePath());
            if (mode == QLatin1String("noexec"))
                QFile::setPermissions(QCoreApplication::applicationFilePath(), QFile::ReadOwner | QFile::WriteOwner);
        }
        // Worker threads that the destruction ended (and waited for) asked for
        // their own deletion on this thread: deliver that before the
        // application object goes, or their QThread objects would leak.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QJsonObject lock;
    if (mode == QLatin1String("locked"))
        lock.insert("lockedFiles", lockSettingsFiles());
    resetAndRestartIfNecessary();
    if (!writeJson(QDir(dir).filePath("lock.json"), lock) || !writeLog(QDir(dir).filePath("first-start-log.json")))
        return 5;
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    LogCapture::instance();
    const QString dir = qEnvironmentVariable("CORVANE_PROBE_DIR");
    if (dir.isEmpty())
        return 2;
    const QString marker = QDir(dir).filePath("first-start");
    if (QFileInfo::exists(marker))
        return secondStart(argc, argv, dir);
    QFile file(marker);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.close();
    return firstStart(argc, argv, dir);
}
