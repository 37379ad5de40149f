// Filters and orders the users of a PlatformUserModel: by a room or subroom
// of any of their memberships and by search words over name and city.
#pragma once

#include "core/sort_filter_proxy_model_with_size.h"

class PlatformUserProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT
    Q_PROPERTY(QString filterString READ filterString WRITE setFilterString NOTIFY filterStringChanged)
    Q_PROPERTY(QString filterRoomId READ filterRoomId WRITE setFilterRoomId NOTIFY filterRoomIdChanged)
    Q_PROPERTY(QString filterSubroomId READ filterSubroomId WRITE setFilterSubroomId NOTIFY filterSubroomIdChanged)

public:
    explicit PlatformUserProxyModel(QObject* parent = nullptr);
    ~PlatformUserProxyModel() override;

    // Takes a PlatformUserModel or null; refuses any other model.
    void setSourceModel(QAbstractItemModel* model) override;

    QString filterString() const { return m_filterString; }
    void setFilterString(const QString& text);
    QString filterRoomId() const { return m_filterRoomId; }
    void setFilterRoomId(const QString& id);
    QString filterSubroomId() const { return m_filterSubroomId; }
    void setFilterSubroomId(const QString& id);

signals:
    void filterRoomIdChanged(QString filterRoomId);
    void filterStringChanged(QString filterString);
    void filterSubroomIdChanged(QString filterSubroomId);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString m_filterString;
    QString m_filterRoomId;
    QString m_filterSubroomId;
};
