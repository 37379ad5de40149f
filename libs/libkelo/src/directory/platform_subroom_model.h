// The subrooms of one directory room, lobby included, in the order they were
// added. Ordering and filtering are PlatformSubroomProxyModel's job.
#pragma once

#include "backend/subroom.h"
#include "core/item_model_base.h"
#include "directory/keyed_item_list.h"

#include <QMap>

class PlatformSubroomModel : public ItemModelBase {
    Q_OBJECT

public:
    explicit PlatformSubroomModel(QObject* parent = nullptr);
    ~PlatformSubroomModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

public slots:
    // Makes the rows match |subroomInfos|, keyed by subroom id.
    void updateSubrooms(const QMap<QString, SubroomInfo>& subroomInfos);
    Subroom* getSubroom(const QString& subroomId) const;
    void itemDataChanged();

private:
    KeyedItemList<Subroom> m_items;
};
