/*
 * Shows one page of a source model by remembering the values of that page's rows in m_pageItems
 * and accepting the source rows whose value is among them. A new source, page or limit, and rows
 * that come, go or are rearranged in the source, all lead to updateCache(). It works out the page
 * count, corrects the page, collects the values and filters again. Data and role names are taken
 * straight from the source.
 */
#include "room/paginated_proxy_model.h"

#include "room/proxy_source_guard.h"

#include <algorithm>

PaginatedProxyModel::PaginatedProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
    connect(this, &QAbstractProxyModel::sourceModelChanged, this, &PaginatedProxyModel::updateCache);
    connect(this, &PaginatedProxyModel::pageChanged, this, &PaginatedProxyModel::updateCache);
    connect(this, &PaginatedProxyModel::limitPerPageChanged, this, &PaginatedProxyModel::updateCache);
}

PaginatedProxyModel::~PaginatedProxyModel() = default;

void PaginatedProxyModel::setSourceModel(QAbstractItemModel* model)
{
    QAbstractItemModel* previous = sourceModel();
    // Ends the watch on the old source, whose later destruction would otherwise drop the new one.
    disconnect(m_sourceDestroyed);
    // The base announces the new source inside its reset: the page worked
    // out then is filtered when the reset ends.
    m_inSourceReset = true;
    SortFilterProxyModelWithSize::setSourceModel(model);
    m_inSourceReset = false;
    // Qt announces no change when a destroyed source is dropped.
    updateCache();
    if (previous)
        disconnect(previous, nullptr, this, nullptr);
    if (!model)
        return;
    connect(model, &QAbstractItemModel::rowsInserted, this, &PaginatedProxyModel::updateCache);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &PaginatedProxyModel::updateCache);
    connect(model, &QAbstractItemModel::modelReset, this, &PaginatedProxyModel::updateCache);
    connect(model, &QAbstractItemModel::layoutChanged, this, &PaginatedProxyModel::updateCache);
    m_sourceDestroyed = dropSourceWhenDestroyed(this, model);
}

void PaginatedProxyModel::setPage(int page)
{
    // The page count is the one from the last updateCache(), so a page set before there are rows
    // becomes 0. With 3 pages, 7 becomes 2 and -1 becomes 0.
    const int clamped = m_totalPages < 2 ? 0 : std::clamp(page, 0, m_totalPages - 1);
    if (clamped == m_page)
        return;
    m_page = clamped;
    emit pageChanged();
}

void PaginatedProxyModel::setLimitPerPage(int limit)
{
    limit = std::max(limit, 0);
    if (limit == m_limitPerPage)
        return;
    m_limitPerPage = limit;
    emit limitPerPageChanged();
}

void PaginatedProxyModel::updateCache()
{
    const QAbstractItemModel* source = sourceModel();
    const int n = source ? source->rowCount() : 0;
    // 64-bit, so that a huge limit cannot overflow.
    const qint64 limit = m_limitPerPage;
    // Rounds up: 45 rows at 20 a page give (44 + 20) / 20 = 3 pages, and no rows give 19 / 20 = 0.
    const int total = limit < 1 ? 0 : static_cast<int>((n - 1 + limit) / limit);
    if (total != m_totalPages) {
        m_totalPages = total;
        emit totalPagesChanged();
        if (m_page >= total) {
            const int last = std::max(total - 1, 0);
            if (last != m_page) {
                m_page = last;
                // This runs updateCache() again from inside the call. The new count and page are
                // stored by then, so the nested run does not come here again and collects the
                // values of the corrected page.
                emit pageChanged();
            }
        }
    }

    QList<QVariant> items;
    if (source && n > 0) {
        // Page 2 of 45 rows at 20 a page: first is 40, end is 60 and last is cut to 44, so 5
        // values are taken.
        const int first = static_cast<int>(std::clamp<qint64>(m_page * limit, 0, n - 1));
        const qint64 end = (m_page + 1) * limit;
        const int last = std::max(static_cast<int>(std::min<qint64>(end - 1, n - 1)), first);
        items.reserve(last - first + 1);
        for (int row = first; row <= last; ++row)
            items.append(source->index(row, 0).data(Qt::DisplayRole));
    }
    // Changes on other pages can leave this list as it was, and then no new filter run is needed.
    if (items == m_pageItems)
        return;
    m_pageItems = std::move(items);
    if (!m_inSourceReset)
        invalidate();
}

bool PaginatedProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    return m_pageItems.contains(sourceModel()->index(sourceRow, 0, sourceParent).data(Qt::DisplayRole));
}

bool PaginatedProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Source row numbers decide, so sorting keeps the source order whatever the values are.
    return left.row() < right.row();
}

QVariant PaginatedProxyModel::data(const QModelIndex& index, int role) const
{
    if (!sourceModel() || index.row() < 0)
        return QVariant();
    const QModelIndex sourceIndex = mapToSource(index);
    return sourceIndex.isValid() ? sourceModel()->data(sourceIndex, role) : QVariant();
}

QHash<int, QByteArray> PaginatedProxyModel::roleNames() const
{
    return sourceModel() ? sourceModel()->roleNames() : SortFilterProxyModelWithSize::roleNames();
}
