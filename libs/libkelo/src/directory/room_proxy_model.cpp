/*
 * Narrows a RoomModel to the static rooms and departments that pass the name, parent, department
 * and favourite filters, and orders them. Each property setter ignores an unchanged value, stores
 * a new one and emits its signal; the constructor ties those signals to the proxy's invalidation,
 * so the setters need not call it. filterAcceptsRow and lessThan then read the stored values.
 */
#include "directory/room_proxy_model.h"

#include "directory/room.h"
#include "directory/room_model.h"
#include "flog.h"
#include "utils.h"

RoomProxyModel::RoomProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
    connect(this, &RoomProxyModel::filterRoomNameChanged, this, &RoomProxyModel::invalidateFilter);
    connect(this, &RoomProxyModel::filterParentIdChanged, this, &RoomProxyModel::invalidateFilter);
    connect(this, &RoomProxyModel::departmentFilterChanged, this, &RoomProxyModel::invalidateFilter);
    connect(this, &RoomProxyModel::filterFavoriteChanged, this, &RoomProxyModel::invalidateFilter);
    connect(this, &RoomProxyModel::showResultsOnEmptyFilterNameChanged, this, &RoomProxyModel::invalidateFilter);
    // A new sort type needs invalidate(), which sorts again; invalidateFilter() would apply the
    // filter alone.
    connect(this, &RoomProxyModel::sortTypeChanged, this, &RoomProxyModel::invalidate);
}

RoomProxyModel::~RoomProxyModel() = default;

void RoomProxyModel::setSourceModel(QAbstractItemModel* model)
{
    if (model && !qobject_cast<RoomModel*>(model)) {
        FLOG_ERROR << "RoomProxyModel only accepts RoomModel as source" << flog::makeField("obj", this);
        // The source set before stays in place.
        return;
    }
    SortFilterProxyModelWithSize::setSourceModel(model);
}

void RoomProxyModel::setFilterRoomName(const QString& name)
{
    if (m_filterRoomName == name)
        return;
    m_filterRoomName = name;
    emit filterRoomNameChanged();
}

void RoomProxyModel::setFilterParentId(const QString& parentId)
{
    if (m_filterParentId == parentId)
        return;
    m_filterParentId = parentId;
    emit filterParentIdChanged();
}

void RoomProxyModel::setSortType(SortType sortType)
{
    if (m_sortType == sortType)
        return;
    m_sortType = sortType;
    emit sortTypeChanged();
}

void RoomProxyModel::setDepartmentFilter(DepartmentFilter filter)
{
    if (m_departmentFilter == filter)
        return;
    m_departmentFilter = filter;
    emit departmentFilterChanged();
}

void RoomProxyModel::setFilterFavorite(bool filterFavorite)
{
    if (m_filterFavorite == filterFavorite)
        return;
    m_filterFavorite = filterFavorite;
    emit filterFavoriteChanged();
}

void RoomProxyModel::setShowResultsOnEmptyFilterName(bool show)
{
    if (m_showResultsOnEmptyFilterName == show)
        return;
    m_showResultsOnEmptyFilterName = show;
    emit showResultsOnEmptyFilterNameChanged();
}

bool RoomProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return false;
    // With the flag off, an empty name hides every row instead of letting all names through.
    if (m_filterRoomName.isEmpty() && !m_showResultsOnEmptyFilterName)
        return false;
    const Room* room = index.data(Qt::DisplayRole).value<Room*>();
    if (!room || (!room->isStaticRoom() && !room->isDepartment()))
        return false;
    if (m_filterFavorite && !room->favorite())
        return false;
    // A room that is no department skips these tests; a department needs the second mode and at
    // least one static room.
    if (room->isDepartment()) {
        if (m_departmentFilter == ShowOnlyStaticRooms)
            return false;
        if (m_departmentFilter == ShowDepartmentsWithStaticRooms && room->staticRoomCount() <= 0)
            return false;
    }
    if (!m_filterParentId.isEmpty()) {
        // Goes by the linked parent, not by parentId(): a room whose parent A has not arrived yet
        // counts as top-level until it is linked.
        const Room* parent = room->parentRoom();
        if (m_filterParentId != (parent ? parent->id() : RoomModel::topLevelParentId()))
            return false;
    }
    if (m_filterRoomName.isEmpty())
        return true;
    return utils::matchesSearchWords(room->name(), m_filterRoomName);
}

bool RoomProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const Room* l = left.data(Qt::DisplayRole).value<Room*>();
    const Room* r = right.data(Qt::DisplayRole).value<Room*>();
    // Null rooms go last: a room is less than null, and null is less than nothing.
    if (!l || !r)
        return l && !r;
    // Indexes 1 and 2 decide here; 3 and 3 fall through to the name.
    if (m_sortType == SortIndex && l->sortIndex() != r->sortIndex())
        return l->sortIndex() < r->sortIndex();
    const int byName = utils::localeAwareCompare(l->name(), r->name());
    if (byName != 0)
        return byName < 0;
    // Breaks the tie between equal names, so their order does not depend on which room arrived
    // first.
    return l->id() < r->id();
}
