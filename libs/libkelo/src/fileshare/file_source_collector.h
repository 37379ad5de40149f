// Opens and measures the files of one upload request away from the main thread:
// every path becomes a FileSource, and the batch is refused when its total size
// exceeds what the room may still take. Exactly one of finished, failed or
// cancelled reports each run that is still watched when it ends.
#pragma once

#include "fileshare/file_share_info.h"
#include "fileshare/file_share_transfer_status.h"
#include "fileshare/file_source.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

class FileSourceCollector : public QObject {
    Q_OBJECT

public:
    struct CollectionResult {
        QList<FileSource> sources;
        FileShareCategory::Enum category = FileShareCategory::ParticipantFiles;
        UploadError::Enum error = UploadError::Generic;
        QString message;
        bool cancelled = false;
    };

    explicit FileSourceCollector(QObject* parent = nullptr);
    // Stops the run in progress, reports nothing more and waits for the run to end.
    ~FileSourceCollector() override;

    // Starts one run over |paths| (local paths or "file://" URLs) on the global
    // thread pool and returns at once; |maxBytes| is the largest total size the
    // batch may have.
    void collect(const QList<QString>& paths, FileShareCategory::Enum category, qint64 maxBytes);
    // Stops the current run before it opens its next path.
    void cancel();

    // The work of one run, on the calling thread; |cancelRequested| is read before each path.
    static CollectionResult collectSources(const QList<QString>& paths, FileShareCategory::Enum category,
        qint64 maxBytes, const std::atomic<bool>& cancelRequested);
    // Opens one path for reading; throws flog::exception when it cannot.
    static FileSource collectOne(const QString& path);

signals:
    void finished(QList<FileSource> sources, FileShareCategory::Enum category);
    void failed(UploadError::Enum error, QString message);
    void cancelled();

private:
    void report();

    QFutureWatcher<CollectionResult> m_watcher;
    // Shared with the runs, so a run never reads a flag that has gone.
    std::shared_ptr<std::atomic<bool>> m_cancelRequested = std::make_shared<std::atomic<bool>>(false);
};
