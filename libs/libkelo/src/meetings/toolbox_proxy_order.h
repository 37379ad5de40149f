// The order of both toolbox proxies: the smaller sort first, then the smaller
// id (by UTF-16 code units).
#pragma once

#include <QModelIndex>
#include <QVariant>

namespace toolboxOrder {

template <class Item> bool lessThan(const QModelIndex& left, const QModelIndex& right)
{
    const Item* a = left.data(Qt::DisplayRole).value<Item*>();
    const Item* b = right.data(Qt::DisplayRole).value<Item*>();
    if (!a || !b)
        return !a && b;
    if (a->sort() != b->sort())
        return a->sort() < b->sort();
    return a->id() < b->id();
}

} // namespace toolboxOrder
