/*
 * Filters the rows of a ToolboxOptionModel by option type and sorts what remains. Both steps take
 * the ToolboxOption from the source's display role, so other kinds of model are refused. A new
 * filter type emits a signal that makes the proxy test its rows again.
 */
#include "meetings/toolbox_option_proxy_model.h"

#include "flog.h"
#include "meetings/toolbox_option_model.h"
#include "meetings/toolbox_proxy_order.h"

ToolboxOptionProxyModel::ToolboxOptionProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
    connect(this, &ToolboxOptionProxyModel::filterTypeChanged, this, [this] { invalidateFilter(); });
}

void ToolboxOptionProxyModel::setSourceModel(QAbstractItemModel* model)
{
    // Null is accepted and detaches the proxy; after a refusal the earlier source stays.
    if (model && !qobject_cast<ToolboxOptionModel*>(model)) {
        FLOG_ERROR << "ToolboxOptionProxyModel only accepts ToolboxOptionModel as source"
                   << flog::makeField("obj", this);
        return;
    }
    SortFilterProxyModelWithSize::setSourceModel(model);
}

void ToolboxOptionProxyModel::setFilterType(ToolboxOptionType::Type type)
{
    if (m_filterType == type)
        return;
    // Stored before the signal, because the connected invalidateFilter calls filterAcceptsRow,
    // which reads it.
    m_filterType = type;
    emit filterTypeChanged();
}

bool ToolboxOptionProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // Undefined means no filter, so options whose own type is Undefined show only in this case.
    if (m_filterType == ToolboxOptionType::Undefined)
        return true;
    if (!sourceModel())
        return false;
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!source.isValid())
        return false;
    const ToolboxOption* option = source.data(Qt::DisplayRole).value<ToolboxOption*>();
    // With the filter on Radio (2), an option of type Checkbox (3) is hidden.
    return option && option->type() == m_filterType;
}

bool ToolboxOptionProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return toolboxOrder::lessThan<ToolboxOption>(left, right);
}
