/*
 * Keeps a local copy of a room's files and settings in step with a backend and reports the
 * differences through signals. One timer drives it: performPolling fetches the settings and the
 * file list, compares them with the copy and starts the timer again. Changes to files and to the
 * upload permission are applied to the copy and announced first, then sent, and undone if the call
 * throws. A successful write brings the next poll forward, so the copy soon meets the backend's
 * own state. Nothing is fetched or sent until setBackendCreator has supplied a backend.
 */
#include "fileshare/file_share_service.h"

#include "backend/grpc_exception.h"
#include "flog.h"

#include <QSet>

using namespace std::chrono_literals;

namespace {

// Writes in quick succession restart the timer, so three of them within 200 ms of each other lead
// to one poll after the last.
constexpr auto afterWrite = 200ms;
constexpr auto afterNewBackend = 1000ms;
// Used while live updates are disconnected or the last list failed, when polling is the main way
// to notice changes.
constexpr auto pollWhileUnsure = 30000ms;
constexpr auto pollWhileLive = 120000ms;

} // namespace

FileShareService::FileShareService(QObject* parent)
    : QObject(parent)
    , m_pollTimer(new QTimer(this))
{
    connect(this, &FileShareService::forceRefresh, this, [this] { schedulePoll(afterWrite); });
    connect(m_pollTimer, &QTimer::timeout, this, &FileShareService::performPolling);
}

FileShareService::~FileShareService() = default;

// Starting a running QTimer replaces its deadline, so the latest request wins: a poll due in 120 s
// moves to 200 ms after a write. Without a backend a running timer is stopped.
void FileShareService::schedulePoll(std::chrono::milliseconds delay)
{
    if (m_backend)
        m_pollTimer->start(delay);
    else if (m_pollTimer->isActive())
        m_pollTimer->stop();
}

void FileShareService::performPolling()
{
    if (!m_backend)
        return;
    // A failure here is logged inside and does not keep the file list from being fetched; success
    // of the refresh is judged by the list alone.
    fetchRoomSettings();
    fetchFileList();
    if (!m_liveServiceConnected || !m_lastRefreshSuccessful)
        updatePollingInterval();
    schedulePoll(m_refreshInterval);
}

// The long interval needs both a live connection and a successful last list. The timer restarts
// only if the interval changes; otherwise a pending poll keeps its deadline.
void FileShareService::updatePollingInterval()
{
    const auto interval = m_lastRefreshSuccessful && m_liveServiceConnected ? pollWhileLive : pollWhileUnsure;
    if (interval == m_refreshInterval)
        return;
    m_refreshInterval = interval;
    FLOG_DEBUG << "FileShare refresh interval changed" << flog::makeField("obj", this)
               << flog::makeField("refreshInterval", m_refreshInterval)
               << flog::makeField("liveServiceConnected", m_liveServiceConnected)
               << flog::makeField("lastRefreshSuccessful", m_lastRefreshSuccessful);
    schedulePoll(m_refreshInterval);
}

void FileShareService::setLiveServiceConnected(bool connected)
{
    if (connected == m_liveServiceConnected)
        return;
    m_liveServiceConnected = connected;
    updatePollingInterval();
    // Has to follow updatePollingInterval, which may have just started the timer with the long
    // interval. The early poll picks up what changed while the connection was down.
    if (connected)
        schedulePoll(afterWrite);
}

// A failed call keeps the settings last received, and an unchanged answer emits nothing.
void FileShareService::fetchRoomSettings()
{
    if (!m_backend) {
        FLOG_ERROR << "backend not valid for fetchRoomSettings call" << flog::makeField("obj", this);
        return;
    }
    try {
        const FileShareRoomSettings settings = m_backend->fetchRoomSettings();
        if (settings != m_roomSettings) {
            m_roomSettings = settings;
            emit roomSettingsChanged(m_roomSettings);
        }
    } catch (const GRPCException& e) {
        e.appendLogFields(
            FLOG_WARNING << "exception on FileShare fetchRoomSettings call" << flog::makeField("obj", this));
    }
}

void FileShareService::fetchFileList()
{
    if (!m_backend) {
        FLOG_ERROR << "backend not valid for fetchFileList call" << flog::makeField("obj", this);
        return;
    }
    QList<FileShareInfo> received;
    try {
        received = m_backend->listFiles();
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on FileShare fetchFileList call" << flog::makeField("obj", this));
        // The known files stay as they are, so a failed call does not look like an empty room.
        m_lastRefreshSuccessful = false;
        return;
    }

    // Every known id that the list does not name again has vanished; a set
    // keeps the diff linear in the number of files.
    QSet<QString> vanished;
    vanished.reserve(m_knownFiles.size());
    for (auto it = m_knownFiles.cbegin(); it != m_knownFiles.cend(); ++it)
        vanished.insert(it.key());
    QList<FileShareInfo> updated;
    for (const FileShareInfo& info : received) {
        vanished.remove(info.id);
        // The subscript creates a default entry for an unknown id, which then differs from the
        // received one and counts as updated. With a, b, c known and a changed b, c and a new d
        // received, updated holds b and d, and removed holds a.
        FileShareInfo& known = m_knownFiles[info.id];
        if (known != info) {
            known = info;
            updated.append(info);
        }
    }
    // In the order the cache held them.
    QStringList removed;
    for (auto it = m_knownFiles.begin(); it != m_knownFiles.end();) {
        if (vanished.contains(it.key())) {
            removed.append(it.key());
            it = m_knownFiles.erase(it);
        } else {
            ++it;
        }
    }
    // The copy is complete before either signal goes out, so a handler that calls back into this
    // object meets the new state.
    if (!updated.isEmpty())
        emit filesUpdated(updated);
    if (!removed.isEmpty())
        emit filesRemoved(removed);
    m_lastRefreshSuccessful = true;
}

// The files vanish locally before the backend is asked. Ids missing from the copy are logged but
// still sent, as the backend may know them.
void FileShareService::removeFiles(QStringList fileIds)
{
    if (!m_backend) {
        FLOG_ERROR << "backend not valid for removeFiles call" << flog::makeField("obj", this);
        return;
    }
    QList<FileShareInfo> taken;
    QStringList takenIds;
    for (const QString& id : fileIds) {
        const auto it = m_knownFiles.find(id);
        if (it == m_knownFiles.end()) {
            FLOG_WARNING << "removeFiles: file not found in cache" << flog::makeField("obj", this)
                         << flog::makeField("fileId", id);
            continue;
        }
        // The info is copied before the erase, which invalidates the iterator; the copy is what a
        // failed call puts back.
        taken.append(*it);
        takenIds.append(id);
        m_knownFiles.erase(it);
    }
    if (!takenIds.isEmpty())
        emit filesRemoved(takenIds);
    try {
        m_backend->removeFiles(fileIds);
        schedulePoll(afterWrite);
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on FileShare removeFiles call" << flog::makeField("obj", this));
        for (const FileShareInfo& info : taken)
            m_knownFiles.insert(info.id, info);
        if (!taken.isEmpty())
            emit filesUpdated(taken);
        // Names all the requested ids, including those that were not in the copy and so were not
        // restored above.
        emit filesRemovalFailed(fileIds);
    }
}

// Common path for changing one field of several files, with the field given as a pointer to member
// and the backend call as send. Files missing from the copy are skipped locally, though send still
// passes on the full list.
template <class Value, class Send>
void FileShareService::changeFiles(const QStringList& fileIds, Value FileShareInfo::*field, Value value, Send send,
    const char* noBackendText, const char* failureText)
{
    if (!m_backend) {
        FLOG_ERROR << noBackendText << flog::makeField("obj", this);
        return;
    }
    QHash<QString, Value> previous;
    QList<FileShareInfo> changed;
    for (const QString& id : fileIds) {
        const auto it = m_knownFiles.find(id);
        if (it == m_knownFiles.end())
            continue;
        previous.insert(id, (*it).*field);
        // Files that already have the value are left out of the signal; the backend is called even
        // if none changed.
        if ((*it).*field != value) {
            (*it).*field = value;
            changed.append(*it);
        }
    }
    if (!changed.isEmpty())
        emit filesUpdated(changed);

    // Looks the ids up again instead of keeping iterators, because handlers of filesUpdated have
    // run since and may have altered the copy. Only the one field goes back, and files that are
    // gone or already have the old value are skipped.
    const auto rollBack = [&] {
        QList<FileShareInfo> reverted;
        for (auto it = previous.cbegin(); it != previous.cend(); ++it) {
            const auto known = m_knownFiles.find(it.key());
            if (known == m_knownFiles.end() || (*known).*field == it.value())
                continue;
            (*known).*field = it.value();
            reverted.append(*known);
        }
        if (!reverted.isEmpty())
            emit filesUpdated(reverted);
    };
    try {
        send();
        schedulePoll(afterWrite);
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << failureText << flog::makeField("obj", this));
        rollBack();
    } catch (flog::exception& e) {
        // A level the file service does not know is refused before anything is
        // sent; the local change goes back as after a failed call.
        FLOG_WARNING << failureText << ": " << flog::makeField("obj", this) << e;
        rollBack();
    }
}

void FileShareService::setFileAccessLevel(QStringList fileIds, FileShareAccessLevel::Enum access)
{
    // Capturing by reference is enough because changeFiles calls send before it returns.
    changeFiles(
        fileIds, &FileShareInfo::accessLevel, access, [&] { m_backend->setFileAccessLevel(fileIds, access); },
        "backend not valid for setFileAccessLevel call", "exception on FileShare setFileAccessLevel call");
}

void FileShareService::displayFilesInLobby(QStringList fileIds, bool display)
{
    changeFiles(
        fileIds, &FileShareInfo::displayedInLobby, display, [&] { m_backend->displayFilesInLobby(fileIds, display); },
        "backend not valid for displayFilesInLobby call", "exception on FileShare displayFilesInLobby call");
}

void FileShareService::setParticipantsCanUpload(bool upload)
{
    if (!m_backend) {
        FLOG_ERROR << "backend not valid for setParticipantsCanUpload call" << flog::makeField("obj", this);
        return;
    }
    const bool previous = m_roomSettings.participantsCanUpload;
    // An unchanged value emits nothing but is still sent, since the copy may lag behind the
    // backend.
    if (upload != previous) {
        m_roomSettings.participantsCanUpload = upload;
        emit roomSettingsChanged(m_roomSettings);
    }
    try {
        m_backend->setParticipantsCanUpload(upload);
        schedulePoll(afterWrite);
    } catch (const GRPCException& e) {
        e.appendLogFields(
            FLOG_WARNING << "exception on FileShare setParticipantsCanUpload call" << flog::makeField("obj", this));
        if (m_roomSettings.participantsCanUpload != previous) {
            m_roomSettings.participantsCanUpload = previous;
            emit roomSettingsChanged(m_roomSettings);
        }
    }
}

void FileShareService::setEnabled(bool enabled)
{
    // Compared with the settings last received. A request for the present state ends here quietly,
    // even without a backend or in a locked room.
    if (enabled == m_roomSettings.enabled)
        return;
    if (!m_roomSettings.canChangeEnabled) {
        FLOG_ERROR << "cannot change enabled flag of FileShare in this room because it is locked company wide"
                   << flog::makeField("obj", this);
        return;
    }
    if (!m_backend) {
        FLOG_ERROR << "backend not valid for setFeatureEnabled call" << flog::makeField("obj", this);
        return;
    }
    // The new state arrives with the poll.
    try {
        m_backend->setEnabled(enabled);
        schedulePoll(afterWrite);
    } catch (const GRPCException& e) {
        e.appendLogFields(
            FLOG_WARNING << "exception on FileShare setFeatureEnabled call" << flog::makeField("obj", this));
    }
}

// The answer comes as downloadUrlReady, also without a backend or after a GRPCException. An empty
// address tells the receiver that there is no download, so whoever waits for the signal is not
// left hanging.
void FileShareService::generateDownloadUrl(FileShareInfo fileInfo)
{
    if (!m_backend) {
        FLOG_ERROR << "backend not valid for generateDownloadUrl call" << flog::makeField("obj", this);
        emit downloadUrlReady(fileInfo, QString());
        return;
    }
    FLOG_DEBUG << "generating download URL" << flog::makeField("obj", this)
               << flog::makeField("fileInfo.id", fileInfo.id)
               << flog::makeField("fileInfo.filename", fileInfo.filename);
    QString address;
    try {
        address = m_backend->generateDownloadUrl(fileInfo.id);
        if (address.isEmpty()) {
            FLOG_ERROR << "empty download URL returned from backend" << flog::makeField("obj", this)
                       << flog::makeField("fileInfo.id", fileInfo.id)
                       << flog::makeField("fileInfo.filename", fileInfo.filename);
        }
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception generating download URL" << flog::makeField("obj", this))
            << flog::makeField("fileInfo.id", fileInfo.id) << flog::makeField("fileInfo.filename", fileInfo.filename);
        address.clear();
    }
    emit downloadUrlReady(fileInfo, address);
}

void FileShareService::setBackendCreator(FileShareBackendCreator backendCreator)
{
    // An empty creator and one that returns null both mean no backend. The new backend is built
    // while the old one still exists; the assignment below then destroys the old one.
    std::unique_ptr<FileShareBaseBackend> backend = backendCreator ? backendCreator() : nullptr;
    if (!backend && !m_backend)
        return;
    m_backend = std::move(backend);
    if (m_backend) {
        // The known files stay, so the new backend's first list is compared with them.
        schedulePoll(afterNewBackend);
        return;
    }
    // Without a backend the last list no longer counts, so updatePollingInterval chooses the short
    // interval until a new list has arrived.
    m_lastRefreshSuccessful = false;
    if (m_knownFiles.isEmpty())
        return;
    // The ids are taken before the copy is cleared, and the signal follows the clearing, so its
    // handlers find no files left here.
    const QStringList ids = m_knownFiles.keys();
    m_knownFiles.clear();
    emit filesRemoved(ids);
}
