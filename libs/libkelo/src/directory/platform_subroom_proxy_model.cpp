/*
 * Sorts and filters the rows of a subroom model by reading the Subroom pointer from the display
 * role. A setter emits its change signal, which the constructor ties to invalidateFilter(), and
 * that makes filterAcceptsRow() run again for the source rows.
 */
#include "directory/platform_subroom_proxy_model.h"

#include "backend/subroom.h"
#include "directory/platform_subroom_model.h"
#include "flog.h"
#include "utils.h"

PlatformSubroomProxyModel::PlatformSubroomProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
    connect(this, &PlatformSubroomProxyModel::filterNameChanged, this, &PlatformSubroomProxyModel::invalidateFilter);
    connect(this, &PlatformSubroomProxyModel::showResultsOnEmptyFilterNameChanged, this,
        &PlatformSubroomProxyModel::invalidateFilter);
}

PlatformSubroomProxyModel::~PlatformSubroomProxyModel() = default;

void PlatformSubroomProxyModel::setSourceModel(QAbstractItemModel* model)
{
    // Filter and order need Subroom pointers in the rows. A refused model leaves the present
    // source in place; null passes and detaches it.
    if (model && !qobject_cast<PlatformSubroomModel*>(model)) {
        FLOG_ERROR << "PlatformSubroomProxyModel only accepts PlatformSubroomModel as source"
                   << flog::makeField("obj", this);
        return;
    }
    SortFilterProxyModelWithSize::setSourceModel(model);
}

void PlatformSubroomProxyModel::setFilterName(const QString& filterName)
{
    if (m_filterName == filterName)
        return;
    m_filterName = filterName;
    emit filterNameChanged();
}

void PlatformSubroomProxyModel::setShowResultsOnEmptyFilterName(bool show)
{
    if (m_showResultsOnEmptyFilterName == show)
        return;
    m_showResultsOnEmptyFilterName = show;
    emit showResultsOnEmptyFilterNameChanged();
}

bool PlatformSubroomProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return false;
    // Without a search text the flag decides for each row alike, lobby included: all are shown or
    // none.
    if (m_filterName.isEmpty())
        return m_showResultsOnEmptyFilterName;
    const auto* subroom = index.data(Qt::DisplayRole).value<Subroom*>();
    // The lobby never appears in search results, even if the text would match its name.
    if (!subroom || subroom->isLobby())
        return false;
    return utils::matchesSearchWords(resolveSubroomName(subroom, QString()), m_filterName);
}

bool PlatformSubroomProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* a = left.data(Qt::DisplayRole).value<Subroom*>();
    const auto* b = right.data(Qt::DisplayRole).value<Subroom*>();
    // Puts rows without a subroom last. Two such rows compare as equal, which sorting needs for a
    // consistent order.
    if (!a || !b)
        return a && !b;
    return subroomLessThan(a, b);
}
