// The row keeping shared by the toolbox's card and option models: records
// become items (new ones appended as one block), removals go by runs of rows,
// an item's change becomes its row's change.
#pragma once

#include "directory/keyed_item_list.h"
#include "flog.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace toolboxRows {

// The log texts of one kind of row.
struct Texts {
    const char* emptyId;
    const char* collectedKey;
    const char* addedKey;
};

// Applies |infos| in list order: records without id are logged and skipped,
// known ids update their item, the rest become new items (connected by
// |connectItem|) appended as one block. A new id named twice makes one item,
// updated by the later record.
template <class Item, class Info, class Model>
void update(Model* model, KeyedItemList<Item>& rows, const QList<Info>& infos, const Texts& texts,
    const std::function<void(Item*)>& connectItem)
{
    QList<Item*> collected;
    QHash<QString, Item*> collectedById;
    for (const Info& info : infos) {
        if (info.id.isEmpty()) {
            FLOG_ERROR << texts.emptyId << flog::makeField("obj", model) << flog::makeField("info", info);
            continue;
        }
        Item* item = rows.find(info.id);
        if (!item)
            item = collectedById.value(info.id, nullptr);
        if (item) {
            item->update(info);
            continue;
        }
        item = new Item(info, model);
        connectItem(item);
        collected.append(item);
        collectedById.insert(info.id, item);
    }
    if (collected.isEmpty())
        return;
    const QList<Item*> added = rows.addItems(collected, [](const Item* item) { return item->id(); });
    if (added.size() != collected.size()) {
        FLOG_ERROR << "addItems failed" << flog::makeField("obj", model)
                   << flog::makeField(texts.collectedKey, collected.size())
                   << flog::makeField(texts.addedKey, added.size());
        for (Item* item : collected) {
            if (!added.contains(item))
                delete item;
        }
    }
    if (!added.isEmpty())
        emit model->sizeChanged();
}

// Removes the items of |ids| (unknown ids are ignored); they are disconnected
// from |model| at once and deleted through the event loop.
template <class Item, class Model> void remove(Model* model, KeyedItemList<Item>& rows, const QSet<QString>& ids)
{
    const QList<Item*> removed = rows.removeItems(QStringList(ids.cbegin(), ids.cend()));
    if (removed.isEmpty())
        return;
    for (Item* item : removed) {
        QObject::disconnect(item, nullptr, model, nullptr);
        item->deleteLater();
    }
    emit model->sizeChanged();
}

// Announces the row of |sender|, when it is one of the model's items, as changed.
template <class Item, class Model> void announceChange(Model* model, const KeyedItemList<Item>& rows, QObject* sender)
{
    auto* item = qobject_cast<Item*>(sender);
    if (!item)
        return;
    const int row = rows.rowOf(rows.find(item->id()));
    if (row < 0)
        return;
    const QModelIndex changed = model->index(row, 0);
    emit model->dataChanged(changed, changed, {});
}

// Disconnects the model from its remaining items before they go with it.
template <class Item, class Model> void disconnectAll(Model* model, const KeyedItemList<Item>& rows)
{
    for (Item* item : rows.items())
        QObject::disconnect(item, nullptr, model, nullptr);
}

// The data of a row: the item for the item roles of a valid row, else nothing.
template <class Item> QVariant data(const KeyedItemList<Item>& rows, const QModelIndex& index, int role)
{
    if (!index.isValid() || !isItemRole(role) || index.row() >= rows.size())
        return QVariant();
    return QVariant::fromValue(rows.at(index.row()));
}

} // namespace toolboxRows
