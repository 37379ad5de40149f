/*
 * Turns requests from the user interface and changes in the room connection into work for a
 * service in its own thread, a transfer service and a file collector, and feeds their results into
 * two list models. Setters store a value, skip repeats and emit a signal; wire() decides who hears
 * it. A change of channel, token, room id or admin right also builds a new backend creator for the
 * service. An upload passes the quota check, then the collector, then the transfer service, whose
 * signals fill the transfer model. The worker pointers are null when file sharing is disabled and
 * again after shutdown, so code that calls a worker checks them first.
 */
#include "fileshare/file_share_manager.h"

#include "fileshare/file_share_entry.h"
#include "fileshare/file_share_service.h"
#include "fileshare/file_share_service_helpers.h"
#include "fileshare/file_share_transfer_service.h"
#include "fileshare/file_source_collector.h"
#include "flog.h"
#include "room/user.h"
#include "shell/session_bus.h"
#include "utils.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMetaMethod>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>
#include <QThread>

namespace {

// A "file://" URL becomes its local path; anything else is taken as a path.
QString localPathOf(const QString& filePath)
{
    if (filePath.startsWith(QStringLiteral("file://")))
        return QUrl(filePath, QUrl::TolerantMode).toLocalFile();
    return filePath;
}

// A file that would run something when opened with its default handler.
bool runsWhenOpened(const QString& path)
{
    // The suffix decides before the MIME lookup, so a launcher counts as runnable whatever type
    // the MIME database reports for it, and "X.DESKTOP" matches too.
    if (path.endsWith(QStringLiteral(".desktop"), Qt::CaseInsensitive))
        return true;
    // The lookup uses the file's content as well as its name; the classifier then gets both the
    // resulting type and the bare file name.
    const QString mimeType = QMimeDatabase().mimeTypeForFile(path).name();
    return classifyFileType(mimeType, QFileInfo(path).fileName()) == FileShareFileType::Executable;
}

} // namespace

FileShareManager::FileShareManager(
    SubroomModel* subroomModel, ShutdownRegistry* registry, bool fileShareDisabled, QObject* parent)
    : QObject(parent)
    , m_shutdownMonitor(registry, this)
    , m_subroomModel(subroomModel)
    , m_fileShareModel(this)
    , m_fileShareTransferModel(this)
{
    // Returning here leaves the three worker pointers null and wire() uncalled, so the request
    // signals can still be emitted but reach no worker.
    if (fileShareDisabled)
        return;
    // Created without a parent, because Qt refuses to move an object that has one to another
    // thread.
    auto* service = new FileShareService;
    m_service.store(service);
    m_transferService = new FileShareTransferService;
    m_collector = new FileSourceCollector(this);

    // Each worker goes at shutdown. The service, which lives in a thread of
    // its own, is first cut off from the transfer service and the collector,
    // which go here at the same time.
    m_shutdownMonitor.addObject(service);
    // This has to be connected before the two shutdown handlers below. Slots run in the order they
    // were connected, so this one still reads live pointers for the transfer service and the
    // collector before those handlers set them to null. The exchange takes the service pointer in
    // one step, so a repeated request finds null and does not delete twice.
    connect(&m_shutdownMonitor, &ShutdownMonitor::shutdownRequested, this, [this] {
        if (FileShareService* service = m_service.exchange(nullptr))
            utils::deleteInItsThread(service, { m_transferService, m_collector });
    });
    m_shutdownMonitor.addObject(m_transferService);
    // The pointer is cleared at once while the object itself lives until the event loop runs
    // again, so calls arriving in between see null and return early.
    connect(&m_shutdownMonitor, &ShutdownMonitor::shutdownRequested, m_transferService, [this] {
        m_transferService->deleteLater();
        m_transferService = nullptr;
    });
    m_shutdownMonitor.addObject(m_collector);
    connect(&m_shutdownMonitor, &ShutdownMonitor::shutdownRequested, m_collector, [this] {
        m_collector->deleteLater();
        m_collector = nullptr;
    });

    // Wiring comes before the move, so the service has its connections when its thread starts. Qt
    // picks direct or queued delivery at the time of each emit, so these connections become queued
    // ones once the service lives elsewhere.
    wire();
    utils::moveToNewThread(service, QStringLiteral("FileShareServiceThread"), QThread::currentThread()->priority());
}

FileShareManager::~FileShareManager() = default;

// Makes the connections between manager, workers and models, once, from the constructor. It uses
// the worker pointers unchecked, so the workers must exist by then. Several signals have more than
// one receiver, and the order of the connect calls is the order in which those receivers run.
void FileShareManager::wire()
{
    FileShareService* service = m_service.load();
    FileShareTransferService* transfers = m_transferService;
    // These three signals carry a value that the slot does not take; it reads the members instead,
    // which the setters have updated before they emit.
    connect(this, &FileShareManager::channelChanged, this, &FileShareManager::updateServiceInstances);
    connect(this, &FileShareManager::tokenChanged, this, &FileShareManager::updateServiceInstances);
    connect(this, &FileShareManager::roomIdChanged, this, &FileShareManager::updateServiceInstances);
    connect(this, &FileShareManager::abortTransfer, transfers, &FileShareTransferService::abortTransfer);
    connect(this, &FileShareManager::roomIdChanged, transfers, &FileShareTransferService::setRoomId);
    connect(this, &FileShareManager::tokenChanged, transfers, &FileShareTransferService::setToken);
    connect(this, &FileShareManager::roomSettingsChanged, transfers, &FileShareTransferService::setRoomSettings);
    connect(this, &FileShareManager::selfUserInfoChanged, transfers, &FileShareTransferService::setSelfUserInfo);
    // However a collection ends (cancelled, finished or failed), the preparing count must return
    // to 0, or startUploads() would refuse further batches.
    connect(m_collector, &FileSourceCollector::cancelled, this, [this] { setPreparingFileCount(0); });
    connect(m_collector, &FileSourceCollector::finished, this, [this] { setPreparingFileCount(0); });
    connect(m_collector, &FileSourceCollector::failed, this, &FileShareManager::onCollectionFailed);
    // Connected after the reset above, so the count is back at 0 when the transfer service
    // receives the collected files.
    connect(m_collector, &FileSourceCollector::finished, transfers, &FileShareTransferService::startUploads);
    connect(transfers, &FileShareTransferService::uploadRequestFailed, this, &FileShareManager::uploadRequestFailed);
    connect(transfers, &FileShareTransferService::uploadQueued, &m_fileShareTransferModel,
        &FileShareTransferModel::addUploadEntry);
    connect(transfers, &FileShareTransferService::downloadStarted, &m_fileShareTransferModel,
        &FileShareTransferModel::addDownloadEntry);
    connect(transfers, &FileShareTransferService::updateProgress, &m_fileShareTransferModel,
        &FileShareTransferModel::updateProgress);
    connect(transfers, &FileShareTransferService::updateStatus, &m_fileShareTransferModel,
        &FileShareTransferModel::updateStatus);
    connect(transfers, &FileShareTransferService::updateFilepath, &m_fileShareTransferModel,
        &FileShareTransferModel::updateFilepath);
    connect(this, &FileShareManager::requestSetEnabled, service, &FileShareService::setEnabled);
    connect(this, &FileShareManager::requestRemoveFiles, service, &FileShareService::removeFiles);
    connect(this, &FileShareManager::requestSetFileAccessLevel, service, &FileShareService::setFileAccessLevel);
    connect(this, &FileShareManager::requestDisplayFilesInLobby, service, &FileShareService::displayFilesInLobby);
    connect(this, &FileShareManager::requestParticipantsCanUpload, service, &FileShareService::setParticipantsCanUpload);
    // A download needs a round trip between threads: the transfer service asks here for a URL, and
    // the service answers through downloadUrlReady.
    connect(transfers, &FileShareTransferService::requestDownloadUrl, service, &FileShareService::generateDownloadUrl);
    connect(service, &FileShareService::downloadUrlReady, transfers, &FileShareTransferService::onDownloadUrlReady);
    connect(service, &FileShareService::filesUpdated, &m_fileShareModel, &FileShareModel::updateFiles);
    connect(service, &FileShareService::filesRemoved, &m_fileShareModel, &FileShareModel::removeFiles);
    connect(&m_fileShareModel, &FileShareModel::fileEntryAdded, this, &FileShareManager::onFileEntryAdded);
    connect(service, &FileShareService::filesRemovalFailed, this, &FileShareManager::onFilesRemovalFailed);
    connect(service, &FileShareService::roomSettingsChanged, this, &FileShareManager::onRoomSettingsChanged);
    connect(this, &FileShareManager::forceRefresh, service, &FileShareService::forceRefresh);
    // A change in the own participant's record also triggers a refresh; the record itself is
    // dropped, as the slot takes no argument.
    connect(this, &FileShareManager::selfUserInfoChanged, service, &FileShareService::forceRefresh);
    connect(this, &FileShareManager::liveServiceConnectedChanged, service, &FileShareService::setLiveServiceConnected);
    connect(this, &FileShareManager::backendCreatorChanged, service, &FileShareService::setBackendCreator);
}

void FileShareManager::setEnabled(bool enabled) { emit requestSetEnabled(enabled); }

QUrl FileShareManager::uploadDialogFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt can name a documents location that does not exist on disk, hence the check that it is a
    // folder.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QUrl::fromLocalFile(documents);
    return QUrl::fromLocalFile(QDir::homePath());
}

qlonglong FileShareManager::uploadSpeedLimit() const
{
    // Reads 0 when there is no transfer service.
    return m_transferService ? m_transferService->uploadRateLimit() : 0;
}

void FileShareManager::setUploadSpeedLimit(qlonglong bytesPerSecond)
{
    if (!m_transferService)
        return;
    m_transferService->setUploadRateLimit(bytesPerSecond);
    emit uploadSpeedLimitChanged();
}

void FileShareManager::setChannel(GrpcSharedChannel channel)
{
    // A repeated value stops here, so it does not cause a new backend creator to be published.
    if (channel == m_channel)
        return;
    m_channel = channel;
    emit channelChanged(m_channel);
}

void FileShareManager::setToken(QByteArray token)
{
    if (token == m_token)
        return;
    m_token = token;
    emit tokenChanged(m_token);
}

void FileShareManager::setRoomId(QString roomId)
{
    if (roomId == m_roomId)
        return;
    m_roomId = roomId;
    emit roomIdChanged(m_roomId);
    // Transfers belong to the room they began in, so a new room id empties the transfer list. The
    // emit above comes first, so the creator for the new room has been published by the time the
    // old transfers are aborted.
    abortAndClearAllTransfers();
}

void FileShareManager::setBackendRoomAdmin(bool backendRoomAdmin)
{
    if (backendRoomAdmin == m_backendRoomAdmin)
        return;
    m_backendRoomAdmin = backendRoomAdmin;
    // This permission has no change signal of its own, so the update is called directly.
    updateServiceInstances();
}

void FileShareManager::setFileAccessLevel(QStringList fileIds, FileShareAccessLevel::Enum access)
{
    emit requestSetFileAccessLevel(fileIds, access);
}

void FileShareManager::setParticipantsCanUpload(bool upload) { emit requestParticipantsCanUpload(upload); }

void FileShareManager::prepareForDrop(FileShareCategory::Enum) { }

void FileShareManager::requestFilePicker(FileShareCategory::Enum category) { emit openFileDialog(category); }

void FileShareManager::requestPhotoLibraryFilePicker(FileShareCategory::Enum) { }

void FileShareManager::updateServiceInstances()
{
    if (!m_service.load())
        return;
    // Either source is enough to act as room admin: the participant's own flag or the permission
    // set from outside.
    const bool roomAdmin = m_selfUserInfo.admin || m_backendRoomAdmin;
    // The creator is handed to another thread, so it captures copies of the values and never
    // touches this object. Later changes do not reach an existing creator, which is why a new one
    // is published after a change.
    FileShareBackendCreator creator = [roomId = m_roomId, token = m_token, channel = m_channel,
                                          roomAdmin]() -> std::unique_ptr<FileShareBaseBackend> {
        // Values arrive one by one while joining. With channel and token set but no room id yet,
        // the creator yields null instead of a backend.
        if (!channel || roomId.isEmpty() || token.isEmpty())
            return nullptr;
        return std::make_unique<FileShareGRPCBackend>(channel, token, roomId, roomAdmin);
    };
    emit backendCreatorChanged(creator);
}

void FileShareManager::setSelfUser(User* user)
{
    if (user == m_selfUser)
        return;
    // Without this, changes of the previous participant would go on calling onSelfUserChanged().
    // The QPointer turns null by itself if that object is destroyed.
    if (m_selfUser)
        disconnect(m_selfUser, nullptr, this, nullptr);
    m_selfUser = user;
    if (user) {
        // The signals of the record's fields that matter here, those the participant has.
        static const QMetaMethod handler
            = staticMetaObject.method(staticMetaObject.indexOfSlot("onSelfUserChanged()"));
        // Signals are looked up by name at run time, so a name the class lacks is skipped quietly.
        // The search starts at methodOffset(), which leaves out inherited methods.
        const QMetaObject* meta = user->metaObject();
        for (const char* name : { "canPromoteChanged", "adminChanged", "nameChanged", "subroomIdChanged" }) {
            for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
                const QMetaMethod method = meta->method(i);
                if (method.methodType() == QMetaMethod::Signal && method.name() == name) {
                    connect(user, method, this, handler);
                    // One connection per name is enough, so the search ends at the first match.
                    break;
                }
            }
        }
    }
    // Takes the current record at once instead of waiting for a first change. A null user resets
    // it to a default record.
    setSelfUserInfo(user ? user->userInfo() : UserInfo());
}

void FileShareManager::onSelfUserChanged()
{
    // Reads the whole record again whichever field changed; setSelfUserInfo() drops it if nothing
    // differs.
    if (m_selfUser)
        setSelfUserInfo(m_selfUser->userInfo());
}

void FileShareManager::setSelfUserInfo(UserInfo info)
{
    if (info == m_selfUserInfo)
        return;
    // Kept before the overwrite, as the old flag is needed for the comparison below.
    const bool wasAdmin = m_selfUserInfo.admin;
    m_selfUserInfo = info;
    emit selfUserInfoChanged(m_selfUserInfo);
    // The admin flag is the one field of the record that the backend creator uses, so a new name,
    // for example, publishes no new creator.
    if (wasAdmin != m_selfUserInfo.admin)
        updateServiceInstances();
}

void FileShareManager::onRoomSettingsChanged(FileShareRoomSettings roomSettings)
{
    // The new settings are stored before the signals go out, so a slot that reads the properties
    // gets the new values.
    const FileShareRoomSettings previous = m_roomSettings;
    m_roomSettings = roomSettings;
    if (previous.canChangeEnabled != roomSettings.canChangeEnabled)
        emit canChangeEnabledChanged();
    if (previous.enabled != roomSettings.enabled)
        emit enabledChanged();
    if (previous.participantsCanUpload != roomSettings.participantsCanUpload)
        emit participantsCanUploadChanged();
    // Sent even if the three flags are unchanged, because the settings also carry the remaining
    // file count and bytes.
    emit roomSettingsChanged(m_roomSettings);
}

void FileShareManager::startUploads(QStringList filePaths, FileShareCategory::Enum category)
{
    if (filePaths.isEmpty() || !m_transferService || !m_collector)
        return;
    // A count above 0 marks a batch still being collected. A second request is dropped with a log
    // line; it is not queued.
    if (m_preparingFileCount > 0) {
        FLOG_WARNING << "file preparation already in progress, ignoring new upload request"
                     << flog::makeField("obj", this) << flog::makeField("newFiles", filePaths.size())
                     << flog::makeField("preparing", m_preparingFileCount);
        return;
    }
    // Uploads running or waiting count against the room's remaining files too. With 2 active, 4
    // queued and 3 requested the sum is 9: a remainder of 9 lets the batch through, 8 refuses it.
    // The sum is formed in 64 bits so it cannot overflow an int.
    const qint64 pendingUploads
        = qint64(m_transferService->activeUploads()) + qint64(m_transferService->uploadQueue().size());
    if (qint64(filePaths.size()) + pendingUploads > qint64(m_roomSettings.remainingFiles)) {
        FLOG_ERROR << "upload aborted: total files would exceed quota" << flog::makeField("obj", this)
                   << flog::makeField("requested", filePaths.size()) << flog::makeField("pendingUploads", pendingUploads)
                   << flog::makeField("remaining", m_roomSettings.remainingFiles);
        // The batch is refused as a whole; no part of it is uploaded up to the limit.
        emit uploadRequestFailed(UploadError::FileLimitExceeded);
        return;
    }
    // Set before collect(), so that a result delivered during that call still has the last word
    // and resets the count to 0.
    setPreparingFileCount(int(filePaths.size()));
    m_collector->collect(filePaths, category, m_roomSettings.remainingTotalBytes);
}

void FileShareManager::setPreparingFileCount(int count)
{
    if (count == m_preparingFileCount)
        return;
    m_preparingFileCount = count;
    emit preparingFileCountChanged();
}

void FileShareManager::onCollectionFailed(UploadError::Enum error, const QString& message)
{
    FLOG_ERROR << message << flog::makeField("obj", this);
    emit uploadRequestFailed(error);
    setPreparingFileCount(0);
}

void FileShareManager::startDownloadByIds(QStringList fileIds)
{
    if (!m_transferService)
        return;
    FLOG_INFO << "starting download for files" << flog::makeField("obj", this)
              << flog::makeField("count", fileIds.size());
    for (const QString& id : fileIds) {
        // An id whose file has left the list is logged and skipped, and the remaining ids still
        // start.
        if (const FileShareEntry* entry = m_fileShareModel.getEntryById(id)) {
            m_transferService->startDownload(entry->info());
        } else {
            FLOG_WARNING << "file not found in model for download" << flog::makeField("obj", this)
                         << flog::makeField("fileId", id);
        }
    }
}

void FileShareManager::abortOrClearTransfers(const QList<int>& ids)
{
    if (!m_collector)
        return;
    // Aborting and clearing exclude each other within one call. Given one queued and one finished
    // id, the queued one is aborted and the finished row stays; a later call with just the
    // finished id removes it.
    QSet<int> toClear;
    bool aborted = false;
    for (int id : ids) {
        // The starting value is a placeholder that transferStatus() fills in; it is not used when
        // the call returns false.
        FileShareTransferStatus::Enum status = FileShareTransferStatus::Queued;
        if (!m_fileShareTransferModel.transferStatus(id, status)) {
            FLOG_ERROR << "invalid transfer id" << flog::makeField("obj", this) << flog::makeField("id", id);
            continue;
        }
        if (status == FileShareTransferStatus::Queued || status == FileShareTransferStatus::Started) {
            emit abortTransfer(id);
            aborted = true;
        } else {
            toClear.insert(id);
        }
    }
    // Clearing finished rows leaves a batch that is being opened alone; only
    // a call that aborts something, or an empty one, stops it.
    if (ids.isEmpty() || aborted)
        m_collector->cancel();
    if (!aborted)
        m_fileShareTransferModel.removeEntries(toClear);
}

void FileShareManager::abortAndClearAllTransfers()
{
    if (!m_collector)
        return;
    // Stops a batch still being opened first, so that it does not add uploads to the list cleared
    // below.
    m_collector->cancel();
    for (int id : m_fileShareTransferModel.sortedIds()) {
        FileShareTransferStatus::Enum status = FileShareTransferStatus::Queued;
        if (m_fileShareTransferModel.transferStatus(id, status)
            && (status == FileShareTransferStatus::Queued || status == FileShareTransferStatus::Started))
            emit abortTransfer(id);
    }
    m_fileShareTransferModel.removeAll();
}

void FileShareManager::onFileEntryAdded(FileShareEntry* entry)
{
    if (!entry || entry->createdByUserId() == m_selfUserInfo.id)
        return;
    // Both times are in seconds since the epoch. A file uploaded at 1000 is new at 1059 (age 59)
    // but not at 1060. A negative age, where the upload time lies ahead of the local clock, does
    // not count as new.
    const qint64 age = QDateTime::currentSecsSinceEpoch() - entry->fileUploadedAt();
    if (age >= 0 && age <= 59)
        entry->setIsNew(true);
}

void FileShareManager::onFilesRemovalFailed(QStringList fileIds)
{
    FLOG_WARNING << "file removal failed" << flog::makeField("obj", this) << flog::makeField("count", fileIds.size());
    // The file model is left untouched, so the rows stay listed.
    emit fileRemovalFailed();
}

void FileShareManager::openFile(QString filePath)
{
    const QString path = localPathOf(filePath);
    // A program or a launcher is shown, not started.
    if (runsWhenOpened(path)) {
        showFileInSystemFolder(path);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void FileShareManager::showFileInSystemFolder(QString filePath)
{
    const QString path = localPathOf(filePath);
    if (!QFileInfo::exists(path)) {
        // For "/tmp/x.txt" the last slash is at 4, giving "/tmp". Without a slash the index is -1,
        // and qMax turns it into 0, since left() with a negative length would return the whole
        // path.
        const QString folder = path.left(qMax(0, int(path.lastIndexOf(QLatin1Char('/')))));
        FLOG_ERROR << "trying to open in system folder a filePath to an inexistent file" << flog::makeField("obj", this)
                   << flog::makeField("filePath", utils::scrubUserName(path))
                   << flog::makeField("folderPath", utils::scrubUserName(folder));
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        return;
    }
    // The desktop's file manager shows the item selected; without one, its folder opens.
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    // ShowItems expects a list of URIs, not paths, so the path is sent fully encoded, with a space
    // as %20.
    call << QStringList { QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) } << QString();
    const QDBusConnection bus = sessionbus::connection();
    if (!bus.isConnected()) {
        openContainingFolder(path);
        return;
    }
    // The call is asynchronous so that a slow file manager does not block the interface. The
    // watcher deletes itself through the handler, or goes with this object if no answer came.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, path](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        if (!finished->isError())
            return;
        FLOG_INFO << "no file manager to show the file, opening its folder" << flog::makeField("obj", this)
                  << flog::makeField("error", finished->error().name());
        openContainingFolder(path);
    });
}

void FileShareManager::openContainingFolder(const QString& filePath)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(filePath).absolutePath()));
}
