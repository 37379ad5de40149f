// Keeps the room's shared files and file settings current by polling the file
// service, and carries out the user's changes to them. Lives on its own
// thread ("FileShareServiceThread"), driven by queued slots; reports only the
// differences to the last listing through its signals. A write changes the
// local state first, rolls it back when the call fails, and is followed by a
// poll 200 ms later.
#pragma once

#include "fileshare/file_share_backends.h"
#include "fileshare/file_share_info.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <memory>

class FileShareService : public QObject {
    Q_OBJECT

public:
    explicit FileShareService(QObject* parent = nullptr);
    ~FileShareService() override;

    // The poll timer, for tests on the service's thread.
    QTimer* pollTimer() const { return m_pollTimer; }
    std::chrono::milliseconds refreshInterval() const { return m_refreshInterval; }
    bool lastRefreshSuccessful() const { return m_lastRefreshSuccessful; }

signals:
    // Input as well as output: whoever emits it gets a poll 200 ms later.
    void forceRefresh();
    void filesUpdated(QList<FileShareInfo> infos);
    void filesRemoved(QStringList ids);
    void filesRemovalFailed(QStringList ids);
    void roomSettingsChanged(FileShareRoomSettings roomSettings);
    // The address is empty on any failure.
    void downloadUrlReady(FileShareInfo fileInfo, QString downloadUrl);

public slots:
    void setLiveServiceConnected(bool connected);
    void setEnabled(bool enabled);
    void removeFiles(QStringList fileIds);
    void setFileAccessLevel(QStringList fileIds, FileShareAccessLevel::Enum access);
    void displayFilesInLobby(QStringList fileIds, bool display);
    void setParticipantsCanUpload(bool upload);
    void generateDownloadUrl(FileShareInfo fileInfo);
    void setBackendCreator(FileShareBackendCreator backendCreator);
    void performPolling();

private:
    void fetchRoomSettings();
    void fetchFileList();
    void updatePollingInterval();
    void schedulePoll(std::chrono::milliseconds delay);
    // The local change of a list of files, sent and rolled back on failure.
    template <class Value, class Send>
    void changeFiles(const QStringList& fileIds, Value FileShareInfo::*field, Value value, Send send,
        const char* noBackendText, const char* failureText);

    std::unique_ptr<FileShareBaseBackend> m_backend;
    QHash<QString, FileShareInfo> m_knownFiles;
    FileShareRoomSettings m_roomSettings;
    bool m_liveServiceConnected = false;
    bool m_lastRefreshSuccessful = false;
    std::chrono::milliseconds m_refreshInterval { 0 };
    QTimer* m_pollTimer;
};
