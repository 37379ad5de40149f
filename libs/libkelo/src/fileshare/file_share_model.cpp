/*
 * Keeps the shared files as a flat list of entry objects, with a map from id to entry beside it.
 * Updates change known entries in place and append new ones. The entries' own change signals then
 * come back to the model, which turns them into dataChanged for the right row. List and map must
 * hold the same entries, so both are changed between the begin and end calls of a row change. The
 * model owns its entries and destroys removed ones after the rows are gone.
 */
#include "fileshare/file_share_model.h"

#include <QHash>
#include <QMetaEnum>
#include <QSet>
#include <algorithm>

namespace {

const QString lobbySection = QStringLiteral("*");

} // namespace

FileShareModel::FileShareModel(QObject* parent)
    : ItemModelBase(QStringLiteral("fileEntry"), parent)
{
    // Views read the display role as text: an entry reads as its file name.
    static const bool registered = QMetaType::registerConverter<FileShareEntry*, QString>(
        [](FileShareEntry* entry) { return entry ? entry->filename() : QString(); });
    // Converters are registered for the whole process, and Qt rejects a second one for the same
    // pair of types; the static runs the registration once however many models exist.
    Q_UNUSED(registered);
}

// A valid parent means a view asks for children of a row, and a flat list has none.
int FileShareModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant FileShareModel::data(const QModelIndex& index, int role) const
{
    // Qt's own typed roles (size hints, fonts, colours) get nothing, as views expect.
    const bool qtTypedRole = role < Qt::UserRole && role != Qt::DisplayRole && role != Qt::EditRole;
    if (qtTypedRole || !index.isValid() || index.row() < 0 || index.column() < 0 || index.row() >= m_rows.size())
        return QVariant();
    const FileShareEntry* entry = m_rows.at(index.row());
    switch (role) {
    case SubroomIdRole:
        // The lobby text replaces the value in all three section roles, so lobby files fall into
        // one group whichever of them is used for grouping.
        return entry->displayedInLobby() ? lobbySection : entry->subroomId();
    case CreatedByUserNameRole:
        return entry->displayedInLobby() ? lobbySection : entry->createdByUserName();
    case FileTypeRole:
        if (entry->displayedInLobby())
            return lobbySection;
        // The section text is the enum key itself, such as "Executable"; a value without a key
        // gives an empty string.
        return QString::fromLatin1(QMetaEnum::fromType<FileShareFileType::Enum>().valueToKey(entry->fileType()));
    case ModelRoles::IdRole:
        return entry->id();
    default:
        // Fetched again because the local pointer is const, and the text converter is registered
        // for the non-const pointer type.
        return QVariant::fromValue(m_rows.at(index.row()));
    }
}

QHash<int, QByteArray> FileShareModel::roleNames() const
{
    QHash<int, QByteArray> roles = ItemModelBase::roleNames();
    roles.insert(SubroomIdRole, "subroomId");
    roles.insert(CreatedByUserNameRole, "createdByUserName");
    roles.insert(FileTypeRole, "fileType");
    return roles;
}

FileShareEntry* FileShareModel::getEntryById(const QString& id) const { return m_index.value(id, nullptr); }

QString FileShareModel::fileName(QString id) const
{
    const FileShareEntry* entry = m_index.value(id, nullptr);
    return entry ? entry->filename() : QString();
}

void FileShareModel::markFileIdsAsSeen(const QStringList& fileIds)
{
    for (const QString& id : fileIds) {
        if (FileShareEntry* entry = m_index.value(id, nullptr))
            entry->markAsSeen();
    }
}

void FileShareModel::updateFiles(QList<FileShareInfo> updatedFiles)
{
    for (const FileShareInfo& info : updatedFiles) {
        // Updating in place keeps the row and the object, so pointers held by views stay valid. An
        // id listed twice in one call is added the first time and updated the second.
        if (FileShareEntry* entry = m_index.value(info.id, nullptr)) {
            entry->update(info);
            continue;
        }
        // The parent gives the model ownership, which also keeps a QML engine from claiming
        // entries returned by getEntryById().
        auto* entry = new FileShareEntry(info, this);
        connect(entry, &FileShareEntry::filenameChanged, this, &FileShareModel::onItemDataChanged);
        connect(entry, &FileShareEntry::accessLevelChanged, this, &FileShareModel::onItemDataChanged);
        connect(entry, &FileShareEntry::permissionsChanged, this, &FileShareModel::onItemDataChanged);
        connect(entry, &FileShareEntry::isNewChanged, this, &FileShareModel::onItemDataChanged);
        // These two properties move a file to another section, so they take the slot that names
        // the section roles.
        connect(entry, &FileShareEntry::subroomIdChanged, this, &FileShareModel::onSectionDataChanged);
        connect(entry, &FileShareEntry::displayedInLobbyChanged, this, &FileShareModel::onSectionDataChanged);

        const int row = int(m_rows.size());
        beginChangeRows(false, row, row);
        m_rows.append(entry);
        m_index.insert(info.id, entry);
        endChangeRows(false);
        emit sizeChanged();
        // Emitted once the row is in place, so a receiver that marks the entry as new causes a
        // dataChanged for a row the views already know.
        emit fileEntryAdded(entry);
    }
}

void FileShareModel::removeFiles(QStringList ids)
{
    if (m_rows.isEmpty())
        return;
    // One pass over the rows, so a long list of ids costs no more than the rows.
    QHash<const FileShareEntry*, int> rowOf;
    rowOf.reserve(m_rows.size());
    for (int row = 0; row < m_rows.size(); ++row)
        rowOf.insert(m_rows.at(row), row);
    QSet<int> collected;
    QList<int> rows;
    for (const QString& id : ids) {
        const FileShareEntry* entry = m_index.value(id, nullptr);
        const int row = entry ? rowOf.value(entry, -1) : -1;
        // Ids the model does not hold and repeated ids are dropped here, so the sorted list below
        // has distinct, valid rows.
        if (row >= 0 && !collected.contains(row)) {
            collected.insert(row);
            rows.append(row);
        }
    }
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());

    QList<FileShareEntry*> removed;
    // Removing everything is reported as one range and skips the search for runs.
    if (rows.size() == m_rows.size()) {
        beginChangeRows(true, 0, int(m_rows.size()) - 1);
        removed = m_rows;
        m_rows.clear();
        m_index.clear();
        endChangeRows(true);
    } else {
        // Runs of consecutive rows, the highest run first, so lower row numbers stay valid.
        int end = int(rows.size()) - 1;
        // With rows 1, 2 and 5 to remove, the first pass takes 5 to 5 and the second 1 to 2.
        // Starting from the low end would shift row 5 before its turn.
        while (end >= 0) {
            int begin = end;
            while (begin > 0 && rows.at(begin - 1) == rows.at(begin) - 1)
                --begin;
            const int first = rows.at(begin);
            const int last = rows.at(end);
            beginChangeRows(true, first, last);
            for (int row = last; row >= first; --row) {
                FileShareEntry* entry = m_rows.takeAt(row);
                m_index.remove(entry->id());
                removed.append(entry);
            }
            endChangeRows(true);
            end = begin - 1;
        }
    }
    emit sizeChanged();
    // Entries are released after the rows are gone and the size was announced. Disconnecting stops
    // late signals to the model, and deleteLater() keeps the objects alive for code still using
    // them in the current event.
    for (FileShareEntry* entry : removed) {
        entry->disconnect(this);
        entry->deleteLater();
    }
}

// An empty role list tells views that any role may have changed. sender() is valid just within the
// slot, so it is read here and passed on.
void FileShareModel::onItemDataChanged() { entryChanged(sender(), {}); }

void FileShareModel::onSectionDataChanged()
{
    entryChanged(sender(), { SubroomIdRole, CreatedByUserNameRole, FileTypeRole });
}

void FileShareModel::entryChanged(QObject* sender, const QList<int>& roles)
{
    auto* entry = qobject_cast<FileShareEntry*>(sender);
    // Ignores an entry that is no longer the one held under its id.
    if (!entry || m_index.value(entry->id(), nullptr) != entry)
        return;
    // Row numbers shift when files are removed, so the row is searched for at each change instead
    // of being stored in the entry.
    const int row = int(m_rows.indexOf(entry));
    if (row < 0)
        return;
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed, roles);
}
