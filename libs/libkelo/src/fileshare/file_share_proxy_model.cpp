/*
 * Filters, orders and folds the rows of a file list read from the source model. The property
 * setters go through assign, which stores a changed value, invalidates the base class's mapping
 * and then emits the change signal. The base class calls back into filterAcceptsRow and lessThan,
 * which work on the FileShareEntry pointer found under Qt::DisplayRole. A row in a collapsed
 * section stays if it is the section's representative, taken from a cached map that
 * updateSectionRepresentatives builds with the same matchesFilters and entryLessThan. State
 * derived from a property must be in place before assign is called.
 */
#include "fileshare/file_share_proxy_model.h"

#include "backend/subroom.h"
#include "fileshare/file_share_entry.h"
#include "fileshare/file_share_model.h"
#include "flog.h"
#include "utils.h"

#include <QRegularExpression>
#include <limits>

FileShareProxyModel::FileShareProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
    // Rows can still be read while this signal runs, so the handler can collect the ids of those
    // that leave, whether the source dropped them or a filter now hides them.
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, &FileShareProxyModel::onRowsAboutToBeRemoved);
    const auto stale = [this] { m_sectionRepresentativesDirty = true; };
    connect(this, &QAbstractItemModel::modelReset, this, stale);
    connect(this, &QAbstractItemModel::rowsInserted, this, stale);
    connect(this, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(this, &QAbstractItemModel::dataChanged, this, stale);
}

// Null passes the check and detaches the proxy. A refused source is logged and the present one
// stays attached. Proxies of this class can be chained because entries and roles are read through
// QAbstractItemModel alone.
void FileShareProxyModel::setSourceModel(QAbstractItemModel* source)
{
    if (source && !qobject_cast<FileShareModel*>(source) && !qobject_cast<FileShareProxyModel*>(source)) {
        FLOG_ERROR << "FileShareProxyModel only accepts FileShareModel or FileShareProxyModel as source"
                   << flog::makeField("obj", this);
        return;
    }
    SortFilterProxyModelWithSize::setSourceModel(source);
}

// An equal value returns early, so a QML binding that writes the same value back causes neither
// filtering nor a signal. SortAndFilter is for values that entryLessThan reads; the others need
// the filter alone.
template <class T>
void FileShareProxyModel::assign(T& member, const T& value, void (FileShareProxyModel::*changed)(), Change change)
{
    if (member == value)
        return;
    member = value;
    // Must come before the invalidation, which can lead straight into filterAcceptsRow; with the
    // flag clear, that would answer from representatives chosen under the old criteria or order.
    m_sectionRepresentativesDirty = true;
    if (change == Change::SortAndFilter) {
        invalidate();
    } else {
        invalidateFilter();
    }
    emit(this->*changed)();
}

void FileShareProxyModel::setSortKey(SortKey key)
{
    assign(m_sortKey, key, &FileShareProxyModel::sortKeyChanged, Change::SortAndFilter);
}

void FileShareProxyModel::setGroupKey(GroupKey key)
{
    assign(m_groupKey, key, &FileShareProxyModel::groupKeyChanged, Change::SortAndFilter);
}

void FileShareProxyModel::setFilterCategories(const QList<FileShareCategory::Enum>& categories)
{
    assign(m_filterCategories, categories, &FileShareProxyModel::filterCategoriesChanged, Change::Filter);
}

void FileShareProxyModel::setFilterCreatedByUserName(const QString& name)
{
    assign(m_filterCreatedByUserName, name, &FileShareProxyModel::filterCreatedByUserNameChanged, Change::Filter);
}

void FileShareProxyModel::setFilterFileTypes(const QList<FileShareFileType::Enum>& types)
{
    assign(m_filterFileTypes, types, &FileShareProxyModel::filterFileTypesChanged, Change::Filter);
}

void FileShareProxyModel::setFilterSubroomIds(const QStringList& ids)
{
    assign(m_filterSubroomIds, ids, &FileShareProxyModel::filterSubroomIdsChanged, Change::Filter);
}

void FileShareProxyModel::setFilterFileIds(const QStringList& ids)
{
    assign(m_filterFileIds, ids, &FileShareProxyModel::filterFileIdsChanged, Change::Filter);
}

void FileShareProxyModel::setFilterFilePermissions(const QList<FilePermission>& permissions)
{
    assign(m_filterFilePermissions, permissions, &FileShareProxyModel::filterFilePermissionsChanged, Change::Filter);
}

void FileShareProxyModel::setFilterAccessLevels(const QList<FileShareAccessLevel::Enum>& levels)
{
    assign(m_filterAccessLevels, levels, &FileShareProxyModel::filterAccessLevelsChanged, Change::Filter);
}

void FileShareProxyModel::setSortedSubroomIds(const QStringList& ids)
{
    assign(m_sortedSubroomIds, ids, &FileShareProxyModel::sortedSubroomIdsChanged, Change::SortAndFilter);
}

void FileShareProxyModel::setFilterShowOnlyNewFiles(bool only)
{
    assign(m_filterShowOnlyNewFiles, only, &FileShareProxyModel::filterShowOnlyNewFilesChanged, Change::Filter);
}

void FileShareProxyModel::setFilterDisplayedInLobby(bool only)
{
    assign(m_filterDisplayedInLobby, only, &FileShareProxyModel::filterDisplayedInLobbyChanged, Change::Filter);
}

void FileShareProxyModel::setFilterFilename(const QString& filter)
{
    if (filter == m_filterFilename)
        return;
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    // The words must be ready before assign, whose invalidation already filters by them. The text
    // "  plan   guest " gives the two words plan and guest; blank text gives none and so hides
    // nothing.
    m_filterWords = filter.split(whiteSpace, Qt::SkipEmptyParts);
    assign(m_filterFilename, filter, &FileShareProxyModel::filterFilenameChanged, Change::Filter);
}

void FileShareProxyModel::setCollapsedSections(const QStringList& sections)
{
    if (sections == m_collapsedSections)
        return;
    // Rebuilt before assign for the same reason as the filter words. A list that differs only in
    // order or duplicates gives the same set, yet still counts as a change and emits the signal.
    m_collapsedSectionSet = QSet<QString>(sections.cbegin(), sections.cend());
    assign(m_collapsedSections, sections, &FileShareProxyModel::collapsedSectionsChanged, Change::Filter);
}

// Returns null without a source, for a row out of range and for data that is no FileShareEntry
// pointer, so callers must check.
FileShareEntry* FileShareProxyModel::entryOfSourceRow(int sourceRow) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return nullptr;
    const QModelIndex index = source->index(sourceRow, 0);
    if (!index.isValid())
        return nullptr;
    return qvariant_cast<FileShareEntry*>(source->data(index, Qt::DisplayRole));
}

// The criteria combine with AND, while an empty list, empty text or false flag switches its
// criterion off. Collapsing plays no part here, so updateSectionRepresentatives can call this
// without going back through filterAcceptsRow. The entry must not be null.
bool FileShareProxyModel::matchesFilters(const FileShareEntry* entry) const
{
    if (!m_filterCategories.isEmpty() && !m_filterCategories.contains(entry->category()))
        return false;
    if (!m_filterCreatedByUserName.isEmpty() && entry->createdByUserName() != m_filterCreatedByUserName)
        return false;
    if (!m_filterFileTypes.isEmpty() && !m_filterFileTypes.contains(entry->fileType()))
        return false;
    // A file displayed in the lobby counts as belonging to the lobby as well as to its own
    // subroom. With the lobby's id in the filter, such a file of subroom A passes; with only
    // subroom B's id it does not.
    if (!m_filterSubroomIds.isEmpty() && !m_filterSubroomIds.contains(entry->subroomId())
        && !(entry->displayedInLobby() && m_filterSubroomIds.contains(Subroom::lobbyId())))
        return false;
    if (!m_filterFileIds.isEmpty() && !m_filterFileIds.contains(entry->id()))
        return false;
    if (!m_filterAccessLevels.isEmpty() && !m_filterAccessLevels.contains(entry->accessLevel()))
        return false;
    if (!m_filterFilePermissions.isEmpty()) {
        const bool held = (m_filterFilePermissions.contains(PermissionCanDownload) && entry->canDownload())
            || (m_filterFilePermissions.contains(PermissionCanDelete) && entry->canDelete());
        if (!held)
            return false;
    }
    if (m_filterShowOnlyNewFiles && !entry->isNew())
        return false;
    if (m_filterDisplayedInLobby && !entry->displayedInLobby())
        return false;
    // Every word must occur, but different words may match in different fields: plan and guest
    // together accept plan.pdf uploaded by Guest 7.
    for (const QString& word : m_filterWords) {
        if (!entry->filename().contains(word, Qt::CaseInsensitive)
            && !entry->createdByUserName().contains(word, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

// Needs a source. Both callers get here after entryOfSourceRow has returned an entry, which proves
// that there is one.
QString FileShareProxyModel::sectionOfSourceRow(int sourceRow) const
{
    int role;
    switch (m_groupKey) {
    case GroupBySubroom:
        role = FileShareModel::SubroomIdRole;
        break;
    case GroupByUploader:
        role = FileShareModel::CreatedByUserNameRole;
        break;
    case GroupByFileType:
        role = FileShareModel::FileTypeRole;
        break;
    default:
        return QString();
    }
    const QAbstractItemModel* source = sourceModel();
    return source->data(source->index(sourceRow, 0), role).toString();
}

bool FileShareProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (sourceParent.isValid())
        return false;
    const FileShareEntry* entry = entryOfSourceRow(sourceRow);
    if (!entry || !matchesFilters(entry))
        return false;
    if (m_collapsedSectionSet.isEmpty())
        return true;
    const QString section = sectionOfSourceRow(sourceRow);
    if (!m_collapsedSectionSet.contains(section))
        return true;
    if (m_sectionRepresentativesDirty)
        updateSectionRepresentatives();
    // No source row is -1, so a collapsed section without a representative hides the row.
    return m_sectionRepresentatives.value(section, -1) == sourceRow;
}

// Picks, for each collapsed section, the matching row that entryLessThan puts first. If rows 4, 7
// and 9 match, none is in the lobby and 7 is the newest in a sort by date, the map gets 7. Entries
// that compare equal keep the lower row.
void FileShareProxyModel::updateSectionRepresentatives() const
{
    m_sectionRepresentatives.clear();
    m_sectionRepresentativesDirty = false;
    if (m_collapsedSectionSet.isEmpty() || !sourceModel())
        return;
    QMap<QString, QPair<int, const FileShareEntry*>> best;
    const int rows = sourceModel()->rowCount();
    for (int row = 0; row < rows; ++row) {
        const FileShareEntry* entry = entryOfSourceRow(row);
        if (!entry)
            continue;
        const QString section = sectionOfSourceRow(row);
        if (!m_collapsedSectionSet.contains(section) || !matchesFilters(entry))
            continue;
        const auto it = best.find(section);
        if (it == best.end())
            best.insert(section, { row, entry });
        else if (entryLessThan(entry, it->second))
            *it = { row, entry };
    }
    for (auto it = best.cbegin(); it != best.cend(); ++it)
        m_sectionRepresentatives.insert(it.key(), it->first);
}

bool FileShareProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QAbstractItemModel* source = sourceModel();
    const auto* l = qvariant_cast<FileShareEntry*>(source->data(left, Qt::DisplayRole));
    const auto* r = qvariant_cast<FileShareEntry*>(source->data(right, Qt::DisplayRole));
    // Rows without an entry go behind those with one, and two such rows count as equal, which
    // keeps the order strict.
    if (!l || !r)
        return l && !r;
    return entryLessThan(l, r);
}

bool FileShareProxyModel::entryLessThan(const FileShareEntry* l, const FileShareEntry* r) const
{
    if (l->displayedInLobby() != r->displayedInLobby())
        return l->displayedInLobby();

    // Both files have the same lobby state here, so testing one is enough. Two lobby files skip
    // the grouping and go straight to the sort key.
    if (!l->displayedInLobby()) {
        switch (m_groupKey) {
        case GroupByFileType:
            if (l->fileType() != r->fileType())
                return l->fileType() < r->fileType();
            break;
        case GroupByUploader:
            // Names that collate equal go on to the sort key and the id like
            // equal names do, so the order stays strict and the same every time.
            if (l->createdByUserName() != r->createdByUserName()) {
                const int byName = utils::localeAwareCompare(l->createdByUserName(), r->createdByUserName());
                if (byName != 0)
                    return byName < 0;
            }
            break;
        case GroupBySubroom: {
            // With the sorted ids B, A, a file of B ranks 0, one of A ranks 1, one without a
            // subroom id -1, and one of an unlisted subroom the largest int, which puts it behind
            // the listed ones.
            const auto position = [this](const FileShareEntry* entry) -> qsizetype {
                if (entry->subroomId().isEmpty())
                    return -1;
                if (m_sortedSubroomIds.isEmpty())
                    return 0;
                const qsizetype at = m_sortedSubroomIds.indexOf(entry->subroomId());
                return at < 0 ? std::numeric_limits<int>::max() : at;
            };
            const qsizetype lp = position(l);
            const qsizetype rp = position(r);
            if (lp != rp)
                return lp < rp;
            break;
        }
        }
    }

    switch (m_sortKey) {
    case BySize:
        if (l->fileSizeBytes() != r->fileSizeBytes())
            return l->fileSizeBytes() > r->fileSizeBytes();
        break;
    case ByName: {
        const int byName = utils::localeAwareCompare(l->filename(), r->filename());
        if (byName != 0)
            return byName < 0;
        break;
    }
    case ByDate:
        if (l->fileUploadedAt() != r->fileUploadedAt())
            return l->fileUploadedAt() > r->fileUploadedAt();
        break;
    }
    // The id settles ties, so files with equal keys do not depend on the order in which the source
    // lists them.
    return l->id() < r->id();
}

void FileShareProxyModel::onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    // The list is flat, so removals below a row are ignored. first and last are inclusive rows of
    // this proxy, which is why the loop reads through its own index and data.
    if (parent.isValid())
        return;
    QStringList ids;
    for (int row = first; row <= last; ++row) {
        if (const auto* entry = qvariant_cast<FileShareEntry*>(data(index(row, 0), Qt::DisplayRole)))
            ids.append(entry->id());
    }
    if (!ids.isEmpty())
        emit filesRemoved(ids);
}
