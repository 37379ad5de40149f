// The toolbox cards in their order: by sort, then by id.
#pragma once

#include "core/sort_filter_proxy_model_with_size.h"

class ToolboxCardProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT

public:
    explicit ToolboxCardProxyModel(QObject* parent = nullptr);

    // Takes a ToolboxCardModel or none; any other model is refused.
    void setSourceModel(QAbstractItemModel* model) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
