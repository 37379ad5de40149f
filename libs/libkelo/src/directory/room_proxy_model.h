// The filtered and ordered view of a RoomModel used by the flat room list,
// the drill-down view, the search, the favourites and the room tree.
#pragma once

#include "core/sort_filter_proxy_model_with_size.h"

// The filters add up: a row shows when it passes all of them. The properties can be set in any
// order, since each setter merely stores its value and signals the change.
class RoomProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT
    Q_PROPERTY(QString filterRoomName READ filterRoomName WRITE setFilterRoomName NOTIFY filterRoomNameChanged)
    Q_PROPERTY(QString filterParentId READ filterParentId WRITE setFilterParentId NOTIFY filterParentIdChanged)
    Q_PROPERTY(SortType sortType READ sortType WRITE setSortType NOTIFY sortTypeChanged)
    Q_PROPERTY(DepartmentFilter departmentFilter READ departmentFilter WRITE setDepartmentFilter NOTIFY
            departmentFilterChanged)
    Q_PROPERTY(bool filterFavorite READ filterFavorite WRITE setFilterFavorite NOTIFY filterFavoriteChanged)
    Q_PROPERTY(bool showResultsOnEmptyFilterName READ showResultsOnEmptyFilterName WRITE setShowResultsOnEmptyFilterName
            NOTIFY showResultsOnEmptyFilterNameChanged)

public:
    // Both orders fall back to the name and then to the id.
    enum SortType {
        Alphabetically = 0,
        // Lower sortIndex first; the name decides where two are equal.
        SortIndex = 1,
    };
    Q_ENUM(SortType)
    enum DepartmentFilter {
        // Hides every department.
        ShowOnlyStaticRooms = 0,
        // Adds the departments whose staticRoomCount is above zero; one with 0 stays hidden.
        ShowDepartmentsWithStaticRooms = 1,
    };
    Q_ENUM(DepartmentFilter)

    explicit RoomProxyModel(QObject* parent = nullptr);
    ~RoomProxyModel() override;

    // Takes a RoomModel or null; refuses any other model.
    void setSourceModel(QAbstractItemModel* model) override;

    // Matched as search words against the room's name. Empty lets all names through, unless
    // showResultsOnEmptyFilterName is false.
    QString filterRoomName() const { return m_filterRoomName; }
    void setFilterRoomName(const QString& name);
    // Shows the direct children of one room, not those further down. Empty lifts the filter;
    // RoomModel::topLevelParentId() selects the top of the tree.
    QString filterParentId() const { return m_filterParentId; }
    void setFilterParentId(const QString& parentId);
    SortType sortType() const { return m_sortType; }
    void setSortType(SortType sortType);
    DepartmentFilter departmentFilter() const { return m_departmentFilter; }
    void setDepartmentFilter(DepartmentFilter filter);
    // Narrows the rows to rooms marked as favourite; the other filters still hold.
    bool filterFavorite() const { return m_filterFavorite; }
    void setFilterFavorite(bool filterFavorite);
    // Matters while filterRoomName is empty: false then hides all rows, which suits a search that
    // starts out blank.
    bool showResultsOnEmptyFilterName() const { return m_showResultsOnEmptyFilterName; }
    void setShowResultsOnEmptyFilterName(bool show);

signals:
    void filterRoomNameChanged();
    void filterParentIdChanged();
    void sortTypeChanged();
    void departmentFilterChanged();
    void filterFavoriteChanged();
    void showResultsOnEmptyFilterNameChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString m_filterRoomName;
    QString m_filterParentId;
    SortType m_sortType = Alphabetically;
    DepartmentFilter m_departmentFilter = ShowOnlyStaticRooms;
    bool m_filterFavorite = false;
    bool m_showResultsOnEmptyFilterName = true;
};
