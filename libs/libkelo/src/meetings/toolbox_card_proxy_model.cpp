/*
 * Sorts the rows of a ToolboxCardModel with the comparison shared by both toolbox proxies, which
 * reads the card objects from the display role.
 */
#include "meetings/toolbox_card_proxy_model.h"

#include "flog.h"
#include "meetings/toolbox_card_model.h"
#include "meetings/toolbox_proxy_order.h"

ToolboxCardProxyModel::ToolboxCardProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
}

void ToolboxCardProxyModel::setSourceModel(QAbstractItemModel* model)
{
    // Null passes and detaches the proxy; a refused model leaves the previous source in place.
    if (model && !qobject_cast<ToolboxCardModel*>(model)) {
        FLOG_ERROR << "ToolboxCardProxyModel only accepts ToolboxCardModel as source" << flog::makeField("obj", this);
        return;
    }
    SortFilterProxyModelWithSize::setSourceModel(model);
}

bool ToolboxCardProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return toolboxOrder::lessThan<ToolboxCard>(left, right);
}
