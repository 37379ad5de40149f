// The file service as the polling service sees it: eight blocking operations
// that throw on failure (GRPCException for a failed call), and the gRPC
// implementation. A backend is made by a FileShareBackendCreator and is
// created, used and deleted on the polling service's thread only.
#pragma once

#include "backend/grpc_shared_channel.h"
#include "fileshare/file_share_info.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class FileShareBaseBackend : public QObject {
    Q_OBJECT

public:
    FileShareBaseBackend(GrpcSharedChannel channel, QByteArray token, QString roomId, bool backendRoomAdmin);
    ~FileShareBaseBackend() override;

    virtual QList<FileShareInfo> listFiles() = 0;
    virtual void setFileAccessLevel(const QStringList& fileIds, FileShareAccessLevel::Enum level) = 0;
    virtual void removeFiles(const QStringList& fileIds) = 0;
    virtual void displayFilesInLobby(const QStringList& fileIds, bool display) = 0;
    virtual void setParticipantsCanUpload(bool upload) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual FileShareRoomSettings fetchRoomSettings() = 0;
    virtual QString generateDownloadUrl(const QString& fileId) = 0;

protected:
    const GrpcSharedChannel channel;
    const QByteArray token;
    const QString roomId;
    // Only a room admin asks for the company setting.
    const bool backendRoomAdmin;
};

class FileShareGRPCBackend : public FileShareBaseBackend {
    Q_OBJECT

public:
    FileShareGRPCBackend(GrpcSharedChannel channel, QByteArray token, QString roomId, bool backendRoomAdmin);

    // Files that cannot be converted are left out, each with one error record.
    QList<FileShareInfo> listFiles() override;
    void setFileAccessLevel(const QStringList& fileIds, FileShareAccessLevel::Enum level) override;
    void removeFiles(const QStringList& fileIds) override;
    void displayFilesInLobby(const QStringList& fileIds, bool display) override;
    void setParticipantsCanUpload(bool upload) override;
    void setEnabled(bool enabled) override;
    FileShareRoomSettings fetchRoomSettings() override;
    QString generateDownloadUrl(const QString& fileId) override;
};

// Makes a backend, or none; called on the polling service's thread.
using FileShareBackendCreator = std::function<std::unique_ptr<FileShareBaseBackend>()>;

Q_DECLARE_METATYPE(FileShareBackendCreator)
