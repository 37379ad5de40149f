/*
 * Picks up the report that an earlier crash left in a hand-over file, once, when the single
 * instance is constructed. The file is read, moved aside and kept in memory as masked values; an
 * empty map means there is no report. The view's visibility follows from that map, and dismissing
 * the report empties it. Requests to generate a report or to crash are only logged.
 */
#include "shell/crash_reporter.h"

#include "shell/masked_report.h"

#include "flog.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

const QString skipViewKey = QStringLiteral("CrashReport.SkipCrashReportView");

} // namespace

// Built on the first call of instance(), which is therefore when the file is read. After its
// destruction at exit the accessor gives a null pointer.
Q_GLOBAL_STATIC(CrashReporter, crashReporterInstance)

CrashReporter* CrashReporter::instance() { return crashReporterInstance(); }

CrashReporter::CrashReporter(QObject* parent)
    : QObject(parent)
{
    // No signal is needed for this load, as nothing can be connected yet.
    readAndClearLastCrashInfo();
}

// A report without the skip key is shown, since a missing value converts to false.
bool CrashReporter::showCrashReportView() const { return !m_report.isEmpty() && !m_report.value(skipViewKey).toBool(); }

void CrashReporter::clearHasCrashReportFlag()
{
    // Keeps the signals to real changes; a second call does nothing.
    if (m_report.isEmpty())
        return;
    // Cleared before the signals, so that slots reading the state back see no report.
    m_report.clear();
    emit hasCrashReportChanged();
    emit showCrashReportViewChanged();
}

void CrashReporter::generateDebugCrashReport()
{
    FLOG_DEBUG << "crash reports are not generated on this system" << flog::makeField("obj", this);
}

void CrashReporter::crashApplication(bool skipNextCrashReportView)
{
    FLOG_DEBUG << "crashing on request is not available on this system" << flog::makeField("obj", this)
               << flog::makeField("skipNextCrashReportView", skipNextCrashReportView);
}

QString CrashReporter::handOverFilePath()
{
    return utils::filePath(utils::dataPath(QStringLiteral("crashes")), QStringLiteral("latest_crash.json"));
}

QString CrashReporter::movedAsideFileName(const QDateTime& created)
{
    return QStringLiteral("crash_%1.json").arg(utils::logFileStem(created));
}

// Some file systems record no birth time, hence the steps down to the modification time and then
// to now.
QDateTime CrashReporter::creationTime(const QFileInfo& file)
{
    QDateTime time = file.birthTime();
    if (!time.isValid())
        time = file.lastModified();
    if (!time.isValid())
        time = QDateTime::currentDateTime();
    return time;
}

void CrashReporter::readAndClearLastCrashInfo()
{
    const QString path = handOverFilePath();
    // Reports hold personal data: their folder, where one exists, is the
    // user's own and closed to others; another's or a link is not touched.
    const QString folder = QFileInfo(path).absolutePath();
    // exists() follows links and is false for a dangling one, so the link test sends that case on
    // to the folder check instead of returning silently.
    if (!QFileInfo(folder).exists() && !QFileInfo(folder).isSymLink())
        return;
    QString reason;
    if (utils::preparePrivateFolder(folder, &reason) != utils::FolderCheck::Ready) {
        FLOG_WARNING << "refused crashes directory" << flog::makeField("obj", this)
                     << flog::makeField("directory", utils::scrubUserName(folder)) << flog::makeField("reason", reason);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    // Closed before the file is removed or renamed below, which Windows can refuse while it is
    // open.
    file.close();

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(content, &error);
    // An unreadable report is deleted, or it would fail again at each start. Valid JSON that is an
    // array passes: it is moved aside, but the report stays empty.
    if (error.error != QJsonParseError::NoError) {
        FLOG_ERROR << "invalid json in crash info file" << flog::makeField("obj", this)
                   << flog::makeField("filename", path) << flog::makeField("error", error.errorString());
        QFile::remove(path);
        return;
    }

    const QFileInfo info(path);
    // A failed move leaves the file to be read again at the next start.
    QFile::rename(path, utils::filePath(info.absolutePath(), movedAsideFileName(creationTime(info))));

    // The report's texts leave the client (as analytics event properties):
    // they are kept masked, as the log would write them.
    if (doc.isObject())
        m_report = maskedReportValues(doc.object().toVariantMap());
}
