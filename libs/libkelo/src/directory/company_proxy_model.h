// The companies of a CompanyModel ordered by display name.
#pragma once

#include "core/sort_filter_proxy_model_with_size.h"

class CompanyProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT

public:
    explicit CompanyProxyModel(QObject* parent = nullptr);
    ~CompanyProxyModel() override;

    // Takes a CompanyModel; refuses anything else, null included.
    void setSourceModel(QAbstractItemModel* model) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
