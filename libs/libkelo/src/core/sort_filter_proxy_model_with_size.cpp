#include "core/sort_filter_proxy_model_with_size.h"

SortFilterProxyModelWithSize::SortFilterProxyModelWithSize(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &SortFilterProxyModelWithSize::updateSize);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &SortFilterProxyModelWithSize::updateSize);
    connect(this, &QAbstractItemModel::modelReset, this, &SortFilterProxyModelWithSize::updateSize);
    connect(this, &QAbstractItemModel::layoutChanged, this, &SortFilterProxyModelWithSize::updateSize);
    sort(0, sortOrder());
}

void SortFilterProxyModelWithSize::setSortOrder(Qt::SortOrder order)
{
    if (order == sortOrder())
        return;
    sort(0, order);
    emit sortOrderChanged(order);
}

QVariant SortFilterProxyModelWithSize::get(int index) const
{
    if (index < 0 || index >= rowCount())
        return QVariant();
    return data(this->index(index, 0), Qt::DisplayRole);
}

void SortFilterProxyModelWithSize::updateSize()
{
    const int count = rowCount();
    if (count == m_size)
        return;
    m_size = count;
    emit sizeChanged(m_size);
}
