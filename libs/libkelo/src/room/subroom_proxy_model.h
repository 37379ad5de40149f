// The subrooms of a SubroomModel in subroom order (the lobby first), limited
// to a list of ids when one is set, with the subroom of the first row.
#pragma once

#include "backend/subroom.h"
#include "core/sort_filter_proxy_model_with_size.h"

#include <QString>
#include <QStringList>

class SubroomProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT
    Q_PROPERTY(
        QStringList filterSubroomIds READ filterSubroomIds WRITE setFilterSubroomIds NOTIFY filterSubroomIdsChanged)
    Q_PROPERTY(Subroom* firstSubroom READ firstSubroom NOTIFY firstSubroomChanged)

public:
    explicit SubroomProxyModel(QObject* parent = nullptr);
    ~SubroomProxyModel() override;

    // Takes a SubroomModel (or null); refuses any other model and keeps the current one.
    void setSourceModel(QAbstractItemModel* model) override;

    QStringList filterSubroomIds() const { return m_filterSubroomIds; }
    void setFilterSubroomIds(const QStringList& ids);
    // The subroom shown in the first row, or null.
    Subroom* firstSubroom() const;

signals:
    void filterSubroomIdsChanged();
    void firstSubroomChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void updateFirstSubroom();

    QStringList m_filterSubroomIds;
    QString m_firstSubroomId;
    QMetaObject::Connection m_sourceDestroyed;
};
