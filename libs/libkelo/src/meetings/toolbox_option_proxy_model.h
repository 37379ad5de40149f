// Toolbox options of one kind (all with filterType Undefined), by sort, then by id.
#pragma once

#include "core/sort_filter_proxy_model_with_size.h"
#include "meetings/toolbox_option_info.h"

class ToolboxOptionProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT
    Q_PROPERTY(ToolboxOptionType::Type filterType READ filterType WRITE setFilterType NOTIFY filterTypeChanged)

public:
    explicit ToolboxOptionProxyModel(QObject* parent = nullptr);

    // Takes a ToolboxOptionModel or none; any other model is refused.
    void setSourceModel(QAbstractItemModel* model) override;

    ToolboxOptionType::Type filterType() const { return m_filterType; }
    void setFilterType(ToolboxOptionType::Type type);

signals:
    void filterTypeChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    ToolboxOptionType::Type m_filterType = ToolboxOptionType::Undefined;
};
