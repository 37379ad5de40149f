// The one file-sharing controller that the user interface reaches. It follows
// the room connection (channel, join token, room id, the own participant and
// the room-admin permission), publishes backend creators to the polling
// service on its worker thread, owns the transfer service, the upload source
// collector and both list models and wires them to each other once. It checks
// upload requests against the room's file quota before any file is opened,
// starts downloads from the file list, aborts or clears transfers, marks fresh
// files of other users as new, and opens or reveals downloaded files.
//
// With file sharing disabled by policy it creates no worker and no thread and
// its worker operations do nothing.
#pragma once

#include "backend/grpc_shared_channel.h"
#include "core/shutdown_handler.h"
#include "fileshare/file_share_backends.h"
#include "fileshare/file_share_info.h"
#include "fileshare/file_share_model.h"
#include "fileshare/file_share_transfer_model.h"
#include "fileshare/file_share_transfer_status.h"
#include "room/user_info.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <atomic>

class FileShareEntry;
class FileShareService;
class FileShareTransferService;
class FileSourceCollector;
class SubroomModel;
class User;

class FileShareManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canChangeEnabled READ canChangeEnabled NOTIFY canChangeEnabledChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool participantsCanUpload READ participantsCanUpload NOTIFY participantsCanUploadChanged)
    Q_PROPERTY(FileShareModel* fileShareModel READ fileShareModel CONSTANT)
    Q_PROPERTY(FileShareTransferModel* fileShareTransferModel READ fileShareTransferModel CONSTANT)
    Q_PROPERTY(int preparingFileCount READ preparingFileCount NOTIFY preparingFileCountChanged)
    Q_PROPERTY(qlonglong uploadSpeedLimit READ uploadSpeedLimit WRITE setUploadSpeedLimit NOTIFY uploadSpeedLimitChanged)
    Q_PROPERTY(QUrl uploadDialogFolder READ uploadDialogFolder CONSTANT)

public:
    FileShareManager(
        SubroomModel* subroomModel, ShutdownRegistry* registry, bool fileShareDisabled, QObject* parent = nullptr);
    ~FileShareManager() override;

    bool canChangeEnabled() const { return m_roomSettings.canChangeEnabled; }
    bool enabled() const { return m_roomSettings.enabled; }
    // Asks the service to switch file sharing; the property follows the next room settings.
    void setEnabled(bool enabled);
    bool participantsCanUpload() const { return m_roomSettings.participantsCanUpload; }
    FileShareModel* fileShareModel() { return &m_fileShareModel; }
    FileShareTransferModel* fileShareTransferModel() { return &m_fileShareTransferModel; }
    int preparingFileCount() const { return m_preparingFileCount; }
    qlonglong uploadSpeedLimit() const;
    void setUploadSpeedLimit(qlonglong bytesPerSecond);
    // Where the upload dialog opens: the user's documents folder, or the home
    // folder where there is none (never the program's working folder).
    static QUrl uploadDialogFolder();

    SubroomModel* subroomModel() const { return m_subroomModel; }
    const UserInfo& selfUserInfo() const { return m_selfUserInfo; }
    const FileShareRoomSettings& roomSettings() const { return m_roomSettings; }
    // The workers, null when disabled or after shutdown.
    FileShareService* service() const { return m_service.load(); }
    FileShareTransferService* transferService() const { return m_transferService; }
    FileSourceCollector* collector() const { return m_collector; }

    Q_INVOKABLE void abortOrClearTransfers(const QList<int>& ids);
    Q_INVOKABLE void abortAndClearAllTransfers();

public slots:
    void setChannel(GrpcSharedChannel channel);
    void setToken(QByteArray token);
    void setRoomId(QString roomId);
    void setBackendRoomAdmin(bool backendRoomAdmin);
    void setFileAccessLevel(QStringList fileIds, FileShareAccessLevel::Enum access);
    void setParticipantsCanUpload(bool upload);
    void prepareForDrop(FileShareCategory::Enum category);
    void requestFilePicker(FileShareCategory::Enum category);
    void requestPhotoLibraryFilePicker(FileShareCategory::Enum category);
    void startUploads(QStringList filePaths, FileShareCategory::Enum category);
    void startDownloadByIds(QStringList fileIds);
    void showFileInSystemFolder(QString filePath);
    void openFile(QString filePath);
    void onRoomSettingsChanged(FileShareRoomSettings roomSettings);
    void onFilesRemovalFailed(QStringList fileIds);
    void onFileEntryAdded(FileShareEntry* entry);

    void setSelfUser(User* user);
    void setSelfUserInfo(UserInfo info);

signals:
    void canChangeEnabledChanged();
    void enabledChanged();
    void participantsCanUploadChanged();
    void preparingFileCountChanged();
    void uploadSpeedLimitChanged();
    void openFileDialog(FileShareCategory::Enum category);
    void uploadRequestFailed(UploadError::Enum error = UploadError::Generic);
    void fileRemovalFailed();
    void requestSetEnabled(bool enabled);
    void requestRemoveFiles(QStringList fileIds);
    void requestSetFileAccessLevel(QStringList fileIds, FileShareAccessLevel::Enum access);
    void requestDisplayFilesInLobby(QStringList fileIds, bool share);
    void requestParticipantsCanUpload(bool upload);
    void channelChanged(GrpcSharedChannel channel);
    void tokenChanged(QByteArray token);
    void roomIdChanged(QString roomId);
    void abortTransfer(int id);
    void forceRefresh();
    void selfUserInfoChanged(UserInfo userInfo);
    void liveServiceConnectedChanged(bool connected);
    void roomSettingsChanged(FileShareRoomSettings settings);
    void backendCreatorChanged(FileShareBackendCreator creator);

private slots:
    void onSelfUserChanged();

private:
    void updateServiceInstances();
    void wire();
    void setPreparingFileCount(int count);
    void onCollectionFailed(UploadError::Enum error, const QString& message);
    // Opens |filePath|'s folder, for a reveal the file manager could not do.
    static void openContainingFolder(const QString& filePath);

    ShutdownMonitor m_shutdownMonitor;
    SubroomModel* m_subroomModel;
    QPointer<User> m_selfUser;
    UserInfo m_selfUserInfo;
    // Cleared on the service's own thread when it goes at shutdown.
    std::atomic<FileShareService*> m_service { nullptr };
    FileShareTransferService* m_transferService = nullptr;
    FileSourceCollector* m_collector = nullptr;
    FileShareModel m_fileShareModel;
    FileShareTransferModel m_fileShareTransferModel;
    FileShareRoomSettings m_roomSettings;
    int m_preparingFileCount = 0;
    GrpcSharedChannel m_channel;
    QString m_roomId;
    QByteArray m_token;
    bool m_backendRoomAdmin = false;
};
