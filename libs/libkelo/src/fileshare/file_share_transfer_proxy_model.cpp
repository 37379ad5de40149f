/*
 * Sorts and filters transfers for a view and keeps totals over them: counts by type and state, and
 * one overall progress. Rows pass the category and type filters first; of a collapsed section only
 * one representative row remains. The totals are computed from the source model, not from the
 * visible rows, so collapsing a section doesn't change them. Source changes reach
 * recalculateCounts through a short timer, while a reset or a new filter calls it at once and
 * starts a new progress session.
 */
#include "fileshare/file_share_transfer_proxy_model.h"

#include "fileshare/file_share_transfer_model.h"
#include "fileshare/file_share_transfer_status.h"
#include "flog.h"

#include <QMetaEnum>

using namespace std::chrono_literals;

FileShareTransferProxyModel::FileShareTransferProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
    // One pass covers all changes that arrive within 100 ms, since each pass reads every source
    // row and progress reports come often.
    m_recalculation.setSingleShot(true);
    m_recalculation.setInterval(100ms);
    connect(&m_recalculation, &QTimer::timeout, this, &FileShareTransferProxyModel::recalculateCounts);

    const auto stale = [this] { m_representativesStale = true; };
    connect(this, &QAbstractItemModel::modelReset, this, stale);
    connect(this, &QAbstractItemModel::rowsInserted, this, stale);
    connect(this, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(this, &QAbstractItemModel::dataChanged, this, stale);
    // After a reset or a filter change the remembered ids may belong to rows that no longer count,
    // so the session starts afresh. collapsedSectionsChanged is left out because the totals ignore
    // collapsing.
    connect(this, &QAbstractItemModel::modelReset, this, &FileShareTransferProxyModel::resetSessionAndRecalculate);
    connect(this, &FileShareTransferProxyModel::categoryFilterChanged, this,
        &FileShareTransferProxyModel::resetSessionAndRecalculate);
    connect(this, &FileShareTransferProxyModel::transferTypeFilterChanged, this,
        &FileShareTransferProxyModel::resetSessionAndRecalculate);
}

// Another proxy of this class is accepted as source, since it passes the transfer roles through;
// this allows chaining. Null is allowed and detaches the source. Any other model is refused and
// the present one stays.
void FileShareTransferProxyModel::setSourceModel(QAbstractItemModel* source)
{
    if (source && !qobject_cast<FileShareTransferModel*>(source)
        && !qobject_cast<FileShareTransferProxyModel*>(source)) {
        FLOG_ERROR << "FileShareTransferProxyModel only accepts FileShareTransfer*Model as source"
                   << flog::makeField("obj", this);
        return;
    }
    // Without this the old source would go on triggering recalculations, and setting the same
    // model again would connect it twice.
    if (QAbstractItemModel* previous = sourceModel()) {
        disconnect(
            previous, &QAbstractItemModel::rowsInserted, this, &FileShareTransferProxyModel::scheduleRecalculation);
        disconnect(
            previous, &QAbstractItemModel::rowsRemoved, this, &FileShareTransferProxyModel::scheduleRecalculation);
        disconnect(
            previous, &QAbstractItemModel::dataChanged, this, &FileShareTransferProxyModel::scheduleRecalculation);
    }
    SortFilterProxyModelWithSize::setSourceModel(source);
    if (source) {
        // Connected to the source rather than to the proxy's own signals, which say nothing about
        // rows that are filtered out, such as those of a collapsed section.
        connect(source, &QAbstractItemModel::rowsInserted, this, &FileShareTransferProxyModel::scheduleRecalculation);
        connect(source, &QAbstractItemModel::rowsRemoved, this, &FileShareTransferProxyModel::scheduleRecalculation);
        connect(source, &QAbstractItemModel::dataChanged, this, &FileShareTransferProxyModel::scheduleRecalculation);
    }
}

// An empty list lets every category through. Lists are compared with their order, so the same
// categories in another order count as a change.
void FileShareTransferProxyModel::setCategoryFilter(const QList<FileShareCategory::Enum>& categories)
{
    if (categories == m_categoryFilter)
        return;
    m_categoryFilter = categories;
    // Must come before invalidateFilter, which calls filterAcceptsRow straight away and would
    // otherwise use representatives chosen under the old filter.
    m_representativesStale = true;
    invalidateFilter();
    emit categoryFilterChanged();
}

void FileShareTransferProxyModel::setTransferTypeFilter(const QList<int>& types)
{
    if (types == m_transferTypeFilter)
        return;
    m_transferTypeFilter = types;
    m_representativesStale = true;
    invalidateFilter();
    emit transferTypeFilterChanged();
}

// Section names are the TransferType keys, "Download" and "Upload"; other names match no row. The
// set built from the list serves the lookup per row. Listeners of the signal run before the rows
// are filtered again.
void FileShareTransferProxyModel::setCollapsedSections(const QStringList& sections)
{
    if (sections == m_collapsedSections)
        return;
    m_collapsedSections = sections;
    m_collapsedSet = QSet<QString>(sections.cbegin(), sections.cend());
    m_representativesStale = true;
    emit collapsedSectionsChanged();
    invalidateFilter();
}

// Reads by role instead of reaching into the entries, so it works the same whether the source is
// the transfer model or another proxy. The row number is the source's, not this proxy's.
FileShareTransferProxyModel::Row FileShareTransferProxyModel::sourceRow(int row) const
{
    const QAbstractItemModel* source = sourceModel();
    const QModelIndex index = source->index(row, 0);
    const auto value = [&](int role) { return source->data(index, role); };
    Row r;
    r.id = value(FileShareTransferModel::IdRole).toInt();
    r.transferType = value(FileShareTransferModel::TransferTypeRole).toInt();
    r.startDate = value(FileShareTransferModel::StartDateRole).toLongLong();
    r.status = value(FileShareTransferModel::StatusRole).toInt();
    r.progress = value(FileShareTransferModel::ProgressRole).toInt();
    r.fileSizeBytes = value(FileShareTransferModel::FileSizeBytesRole).toLongLong();
    r.category = value(FileShareTransferModel::CategoryRole).toInt();
    return r;
}

bool FileShareTransferProxyModel::matchesFilters(const Row& row) const
{
    if (!m_categoryFilter.isEmpty() && !m_categoryFilter.contains(static_cast<FileShareCategory::Enum>(row.category)))
        return false;
    if (!m_transferTypeFilter.isEmpty() && !m_transferTypeFilter.contains(row.transferType))
        return false;
    return true;
}

// valueToKey returns null for a number outside the enum, which gives an empty section name.
QString FileShareTransferProxyModel::sectionOf(int transferType)
{
    return QString::fromLatin1(QMetaEnum::fromType<FileShareTransferModel::TransferType>().valueToKey(transferType));
}

// Downloads come before uploads, as 0 < 1; within a type the newest start is first, and equal
// times fall back to the lower id. The id makes the order definite for transfers added in the same
// millisecond. The same order picks the representative of a collapsed section.
bool FileShareTransferProxyModel::rowLessThan(const Row& left, const Row& right)
{
    if (left.transferType != right.transferType)
        return left.transferType < right.transferType;
    if (left.startDate != right.startDate)
        return left.startDate > right.startDate;
    return left.id < right.id;
}

bool FileShareTransferProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return rowLessThan(sourceRow(left.row()), sourceRow(right.row()));
}

bool FileShareTransferProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (sourceParent.isValid())
        return false;
    // The parameter hides the member function of the same name, hence the explicit this.
    const Row row = this->sourceRow(sourceRow);
    if (!matchesFilters(row))
        return false;
    if (m_collapsedSet.isEmpty())
        return true;
    const QString section = sectionOf(row.transferType);
    if (!m_collapsedSet.contains(section))
        return true;
    if (m_representativesStale)
        updateRepresentatives();
    // A section without a representative yields -1, which equals no row number.
    return m_representatives.value(section, -1) == sourceRow;
}

// Picks, for each collapsed section, the matching row that sorts first. Downloads in source rows
// 0, 1 and 2 that started at 1000, 3000 and 2000 give row 1. Called from the const filter, so it
// writes to cached members only.
void FileShareTransferProxyModel::updateRepresentatives() const
{
    m_representatives.clear();
    m_representativesStale = false;
    if (m_collapsedSet.isEmpty() || !sourceModel())
        return;
    QMap<QString, QPair<int, Row>> best;
    const int rows = sourceModel()->rowCount();
    for (int index = 0; index < rows; ++index) {
        const Row row = sourceRow(index);
        if (!matchesFilters(row))
            continue;
        const QString section = sectionOf(row.transferType);
        if (!m_collapsedSet.contains(section))
            continue;
        const auto it = best.find(section);
        // The map's value is a pair: first is the source row number, second the data read from it.
        if (it == best.end())
            best.insert(section, { index, row });
        else if (rowLessThan(row, it->second))
            *it = { index, row };
    }
    for (auto it = best.cbegin(); it != best.cend(); ++it)
        m_representatives.insert(it.key(), it->first);
}

void FileShareTransferProxyModel::scheduleRecalculation()
{
    // A running timer isn't restarted; otherwise a steady stream of progress reports would put the
    // recalculation off for as long as it lasted.
    if (!m_recalculation.isActive())
        m_recalculation.start();
}

void FileShareTransferProxyModel::resetSessionAndRecalculate()
{
    m_session.clear();
    recalculateCounts();
}

// Progress is weighted by size over the session, the ids seen queued or started since the last
// time nothing was active. Finished and failed transfers stay in it, so the bar doesn't jump back
// when one ends. With 100 bytes finished and 300 bytes at 50 percent, done is 100 + 150 and total
// 400, which gives 62; without the finished file it would be 50.
void FileShareTransferProxyModel::recalculateCounts()
{
    // A direct call makes a pending timer pass redundant.
    m_recalculation.stop();
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return;
    int activeDownloads = 0;
    int activeUploads = 0;
    int downloads = 0;
    int uploads = 0;
    int errors = 0;
    int aborted = 0;
    // Wide enough that no size the service reports can overflow the sums.
    __int128 done = 0;
    __int128 total = 0;
    const int rows = source->rowCount();
    for (int index = 0; index < rows; ++index) {
        const Row row = sourceRow(index);
        if (!matchesFilters(row))
            continue;
        const bool download = row.transferType == FileShareTransferModel::Download;
        if (download)
            ++downloads;
        else if (row.transferType == FileShareTransferModel::Upload)
            ++uploads;
        switch (row.status) {
        case FileShareTransferStatus::Queued:
        case FileShareTransferStatus::Started:
            if (download)
                ++activeDownloads;
            else
                ++activeUploads;
            m_session.insert(row.id);
            break;
        case FileShareTransferStatus::Error:
        case FileShareTransferStatus::ErrorInsufficientStorage:
            ++errors;
            break;
        case FileShareTransferStatus::Aborted:
            ++aborted;
            // An aborted transfer will not deliver its remaining bytes, so its size leaves the
            // total.
            m_session.remove(row.id);
            break;
        default:
            break;
        }
        // A transfer that no pass has seen queued or started isn't in the session and adds to the
        // counts only.
        if (m_session.contains(row.id)) {
            // Finished counts in full, whatever progress was reported last; a failed row keeps its
            // last value.
            const __int128 percent = row.status == FileShareTransferStatus::Finished ? 100 : row.progress;
            done += __int128(row.fileSizeBytes) * percent / 100;
            total += row.fileSizeBytes;
        }
    }
    // Nothing to measure, with no session or only empty files, reads as complete and avoids
    // dividing by zero.
    const int progress = total <= 0 ? 100 : int(done * 100 / total);

    // Stores before it emits, and only on a change. The members are updated one after another, so
    // a handler of an early signal still sees old values in the later ones.
    const auto store = [this](int& member, int value, void (FileShareTransferProxyModel::*changed)()) {
        if (member == value)
            return;
        member = value;
        emit(this->*changed)();
    };
    store(m_activeDownloadCount, activeDownloads, &FileShareTransferProxyModel::activeDownloadCountChanged);
    store(m_activeUploadCount, activeUploads, &FileShareTransferProxyModel::activeUploadCountChanged);
    store(m_downloadCount, downloads, &FileShareTransferProxyModel::downloadCountChanged);
    store(m_uploadCount, uploads, &FileShareTransferProxyModel::uploadCountChanged);
    store(m_errorCount, errors, &FileShareTransferProxyModel::errorCountChanged);
    store(m_abortedCount, aborted, &FileShareTransferProxyModel::abortedCountChanged);
    store(m_allTransferProgress, progress, &FileShareTransferProxyModel::allTransferProgressChanged);
    // Comes after the progress is stored, so the pass in which the last transfer ends still counts
    // the whole session. The next transfer then starts from zero instead of being averaged with
    // finished ones.
    if (activeDownloads == 0 && activeUploads == 0)
        m_session.clear();
}
