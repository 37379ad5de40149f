/*
 * Keeps one file's record up to date and tells listeners what differs. Each new record is compared
 * with the stored one field by field, and an equal record causes no signal and no log line. The
 * new-file flag lives outside the record, so an update leaves it alone.
 */
#include "fileshare/file_share_entry.h"

#include "flog.h"

FileShareEntry::FileShareEntry(const FileShareInfo& info, QObject* parent)
    : QObject(parent)
    , m_info(info)
{
}

void FileShareEntry::update(const FileShareInfo& info)
{
    // The value is stored before the signal, so a slot reading the property gets the new name. The
    // later fields still hold their old values at that moment.
    if (info.filename != m_info.filename) {
        m_info.filename = info.filename;
        FLOG_DEBUG << "file name changed" << flog::makeField("obj", this) << flog::makeField("name", m_info.filename);
        emit filenameChanged();
    }
    if (info.accessLevel != m_info.accessLevel) {
        m_info.accessLevel = info.accessLevel;
        FLOG_DEBUG << "file access changed" << flog::makeField("obj", this)
                   << flog::makeField("access", m_info.accessLevel);
        emit accessLevelChanged();
    }
    if (info.description != m_info.description) {
        m_info.description = info.description;
        FLOG_DEBUG << "description changed" << flog::makeField("obj", this)
                   << flog::makeField("description", m_info.description);
        emit descriptionChanged();
    }
    if (info.subroomId != m_info.subroomId) {
        m_info.subroomId = info.subroomId;
        FLOG_DEBUG << "subroom id changed" << flog::makeField("obj", this)
                   << flog::makeField("subroomId", m_info.subroomId);
        emit subroomIdChanged();
    }
    if (info.displayedInLobby != m_info.displayedInLobby) {
        m_info.displayedInLobby = info.displayedInLobby;
        FLOG_DEBUG << "displayed in lobby changed" << flog::makeField("obj", this)
                   << flog::makeField("displayedInLobby", m_info.displayedInLobby);
        emit displayedInLobbyChanged();
    }
    // Both flags share one signal and are stored before it: if canDownload turns true while
    // canDelete turns false, listeners are called once and see both changes.
    if (info.canDownload != m_info.canDownload || info.canDelete != m_info.canDelete) {
        m_info.canDownload = info.canDownload;
        m_info.canDelete = info.canDelete;
        emit permissionsChanged();
    }
}

void FileShareEntry::setIsNew(bool isNew)
{
    // Setting the same value again stays silent, so markAsSeen can be called repeatedly and only
    // the first call on a new file notifies.
    if (isNew == m_isNew)
        return;
    m_isNew = isNew;
    emit isNewChanged();
}

void FileShareEntry::markAsSeen() { setIsNew(false); }
