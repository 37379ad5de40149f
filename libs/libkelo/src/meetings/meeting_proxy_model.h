// The meetings the home view lists: scheduled and ongoing meetings, and ended
// ones the user may still join, by start time, then name, then id.
#pragma once

#include "core/sort_filter_proxy_model_with_size.h"

class MeetingProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT

public:
    explicit MeetingProxyModel(QObject* parent = nullptr);

    // Takes a MeetingModel or none; any other model is refused.
    void setSourceModel(QAbstractItemModel* model) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
