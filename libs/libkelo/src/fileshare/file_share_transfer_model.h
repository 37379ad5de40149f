// Every upload and download of the current room, one row per transfer in the
// order they were added, with its state and progress.
#pragma once

#include "core/item_model_base.h"
#include "fileshare/file_share_info.h"
#include "fileshare/file_share_transfer_status.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <memory>

class FileShareTransferModel : public ItemModelBase {
    Q_OBJECT

public:
    enum TransferType : int { Download = 0, Upload = 1 };
    Q_ENUM(TransferType)

    enum Roles {
        IdRole = Qt::UserRole,
        TransferTypeRole,
        FilePathRole,
        StartDateRole,
        FileTypeRole,
        StatusRole,
        ProgressRole,
        FileSizeBytesRole,
        CategoryRole,
        CanOpenInFolderRole,
        CreatedByUserNameRole,
    };

    struct Entry {
        int id = 0;
        int transferType = Download;
        // Milliseconds since the epoch.
        qint64 startDate = 0;
        QString fileName;
        // A download's name until it completes, then its saved path; empty for an upload.
        QString filePath;
        QString createdByUserName;
        int fileType = FileShareFileType::Unknown;
        int status = FileShareTransferStatus::Queued;
        int progress = 0;
        qint64 fileSizeBytes = 0;
        int category = FileShareCategory::ParticipantFiles;
    };

    explicit FileShareTransferModel(QObject* parent = nullptr);
    ~FileShareTransferModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // False when |id| has no row; else the row's status in |status|.
    bool transferStatus(int id, FileShareTransferStatus::Enum& status) const;
    // The ids of every row, ascending.
    QList<int> sortedIds() const;

public slots:
    void addDownloadEntry(int id, FileShareInfo fileInfo, QString filePath);
    void addUploadEntry(int id, QString fileName, qlonglong fileSizeBytes, FileShareCategory::Enum category);
    void updateProgress(int id, int progress);
    void updateFilepath(int id, QString filepath);
    void updateStatus(int id, FileShareTransferStatus::Enum newStatus);
    void removeEntries(QSet<int> ids);
    void removeAll();

private:
    void append(std::unique_ptr<Entry> entry);
    void rowChanged(const Entry* entry);

    QList<Entry*> m_rows;
    // Owns the records, in ascending id order.
    QMap<int, Entry*> m_index;
};
