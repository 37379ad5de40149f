// The sorted view over one device list: the "Default" entry first, then the
// devices in the user's alphabetical order.
#pragma once

#include "core/sort_filter_proxy_model_with_size.h"

class AudioDeviceProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT

public:
    explicit AudioDeviceProxyModel(QObject* parent = nullptr);

    // Accepts an AudioDeviceModel (or a model derived from it) or null.
    void setSourceModel(QAbstractItemModel* model) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
