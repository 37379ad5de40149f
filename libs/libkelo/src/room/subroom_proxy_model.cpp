/*
 * Sorts and filters the rows of a SubroomModel, reading each Subroom from the display role, and
 * tracks which one comes first. Changes to the source, its rows or the filter lead to
 * updateFirstSubroom(), which compares the id of the first subroom with the one it last announced
 * and signals only when they differ. A new filter list gets there through invalidateFilter() and
 * the row signals that causes.
 */
#include "room/subroom_proxy_model.h"

#include "backend/subroom.h"
#include "flog.h"
#include "room/proxy_source_guard.h"
#include "room/subroom_model.h"

SubroomProxyModel::SubroomProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
    connect(this, &SubroomProxyModel::filterSubroomIdsChanged, this, &SubroomProxyModel::invalidateFilter);
    connect(this, &QAbstractItemModel::rowsInserted, this, &SubroomProxyModel::updateFirstSubroom);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &SubroomProxyModel::updateFirstSubroom);
    connect(this, &QAbstractItemModel::modelReset, this, &SubroomProxyModel::updateFirstSubroom);
    connect(this, &QAbstractItemModel::dataChanged, this, &SubroomProxyModel::updateFirstSubroom);
    connect(this, &QAbstractItemModel::layoutChanged, this, &SubroomProxyModel::updateFirstSubroom);
}

SubroomProxyModel::~SubroomProxyModel() = default;

void SubroomProxyModel::setSourceModel(QAbstractItemModel* model)
{
    if (model && !qobject_cast<SubroomModel*>(model)) {
        FLOG_ERROR << "SubroomProxyModel only accepts SubroomModel as source" << flog::makeField("obj", this);
        return;
    }
    // The handle belongs to the previous source. If it stayed connected, the end of that model
    // could still act on this proxy after it has moved on to another one.
    disconnect(m_sourceDestroyed);
    SortFilterProxyModelWithSize::setSourceModel(model);
    m_sourceDestroyed = dropSourceWhenDestroyed(this, model);
    updateFirstSubroom();
}

void SubroomProxyModel::setFilterSubroomIds(const QStringList& ids)
{
    if (ids == m_filterSubroomIds)
        return;
    m_filterSubroomIds = ids;
    emit filterSubroomIdsChanged();
}

Subroom* SubroomProxyModel::firstSubroom() const
{
    return rowCount() > 0 ? index(0, 0).data(Qt::DisplayRole).value<Subroom*>() : nullptr;
}

bool SubroomProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_filterSubroomIds.isEmpty())
        return true;
    const auto* subroom = sourceModel()->index(sourceRow, 0, sourceParent).data(Qt::DisplayRole).value<Subroom*>();
    return subroom && m_filterSubroomIds.contains(subroom->id());
}

bool SubroomProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* a = left.data(Qt::DisplayRole).value<Subroom*>();
    const auto* b = right.data(Qt::DisplayRole).value<Subroom*>();
    // A row without a subroom sorts after one that has it, and two such rows count as equal, which
    // keeps this a strict ordering.
    if (!a || !b)
        return a && !b;
    return subroomLessThan(a, b);
}

void SubroomProxyModel::updateFirstSubroom()
{
    const Subroom* first = firstSubroom();
    // An empty id stands for no first row. Keeping the id rather than the pointer means a subroom
    // that is already gone is never read here.
    const QString id = first ? first->id() : QString();
    if (id == m_firstSubroomId)
        return;
    m_firstSubroomId = id;
    emit firstSubroomChanged();
}
