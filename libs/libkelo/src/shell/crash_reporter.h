// Picks up, once per start, the report that a crash handler left behind in
// the data root's "crashes" folder, moves the file aside so it is not shown
// again, and holds the report for the user interface until it is dismissed.
// The report's texts are held masked (user names in paths, address secrets),
// since the report is sent on as analytics event properties.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QFileInfo;

class CrashReporter : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasCrashReport READ hasCrashReport NOTIFY hasCrashReportChanged)

public:
    // The process-wide reporter, created (and the hand-over file read) on the
    // first call; destroyed at process exit.
    static CrashReporter* instance();

    // Reads the hand-over file; the application uses instance().
    explicit CrashReporter(QObject* parent = nullptr);

    bool hasCrashReport() const { return !m_report.isEmpty(); }
    // A report is held and does not ask to skip the view.
    bool showCrashReportView() const;

    // The report with its texts masked (maskedReportValues()).
    Q_INVOKABLE QVariantMap lastCrashReportMap() const { return m_report; }
    // Drops the report, then emits hasCrashReportChanged and showCrashReportViewChanged.
    Q_INVOKABLE void clearHasCrashReportFlag();

    // No crash handler runs in this client: these are accepted and do nothing.
    Q_INVOKABLE void generateDebugCrashReport();
    Q_INVOKABLE void crashApplication(bool skipNextCrashReportView = false);

    // Facts a crash report would carry. No crash handler reads them on this
    // platform; they are kept so that the report has them once one does.
    void setGpuInfo(const QString& gpuInfo) { m_gpuInfo = gpuInfo; }
    QString gpuInfo() const { return m_gpuInfo; }
    void setAppStateName(const QString& name) { m_appStateName = name; }
    QString appStateName() const { return m_appStateName; }
    void setViewStateName(const QString& name) { m_viewStateName = name; }
    QString viewStateName() const { return m_viewStateName; }
    void setAppQuitting(bool quitting) { m_appQuitting = quitting; }
    bool appQuitting() const { return m_appQuitting; }
    bool legacyMode() const { return m_legacyMode; }

    // "latest_crash.json" in the data root's "crashes" folder.
    static QString handOverFilePath();
    // "crash_<yyyyMMdd-HHmm>-<launch id>.json" for a file created at |created|.
    static QString movedAsideFileName(const QDateTime& created);
    // The file's creation time; where the file system keeps none, its
    // modification time, so that every file gets a moved-aside name.
    static QDateTime creationTime(const QFileInfo& file);

signals:
    void hasCrashReportChanged();
    void showCrashReportViewChanged();

public slots:
    void setLegacyMode(bool legacyMode) { m_legacyMode = legacyMode; }

private:
    void readAndClearLastCrashInfo();

    QVariantMap m_report;
    QString m_gpuInfo;
    QString m_appStateName;
    QString m_viewStateName;
    bool m_legacyMode = false;
    bool m_appQuitting = false;
};
