// The rows of an item model whose items have keys: an ordered list of item
// pointers with an index by key. Additions go to the end under one row
// insertion; removals run from the bottom up, one row removal per run of
// consecutive rows (one for all rows when the list is emptied). The row
// notices go to the owning model. The list does not own its items.
#pragma once

#include "core/item_model_base.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>

// Whether an item model of row objects answers |role| with the row's item:
// the display and edit roles and every user role do; Qt's presentation roles
// (tool tip, font, size hint, colours ...) get no value, since views expect
// their own types there.
inline bool isItemRole(int role) { return role == Qt::DisplayRole || role == Qt::EditRole || role >= Qt::UserRole; }

template <class T> class KeyedItemList {
public:
    using KeyFunction = std::function<QString(const T*)>;

    explicit KeyedItemList(ItemModelBase* model)
        : m_model(model)
    {
    }

    int size() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    // The item of |row|; null outside the rows.
    T* at(int row) const { return row >= 0 && row < size() ? m_items.at(row) : nullptr; }
    // The item under |key|, or null.
    T* find(const QString& key) const { return m_index.value(key, nullptr); }
    bool contains(const QString& key) const { return m_index.contains(key); }
    // The row of |item| (a linear search), or -1.
    int rowOf(const T* item) const
    {
        const auto it = std::find(m_items.cbegin(), m_items.cend(), item);
        return it == m_items.cend() ? -1 : static_cast<int>(it - m_items.cbegin());
    }
    const QList<T*>& items() const { return m_items; }
    // The keys in ascending order.
    QStringList keys() const
    {
        QStringList keys = m_index.keys();
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    // Appends the items whose key is not held yet, in their order (of two
    // items with one key only the first is taken), and returns them.
    QList<T*> addItems(const QList<T*>& items, const KeyFunction& key)
    {
        if (items.size() == 1)
            return addItem(items.first(), key);
        QList<T*> added;
        QList<QString> addedKeys;
        QSet<QString> seen;
        for (T* item : items) {
            const QString k = key(item);
            if (m_index.contains(k) || seen.contains(k))
                continue;
            added.append(item);
            addedKeys.append(k);
            seen.insert(k);
        }
        if (added.isEmpty())
            return added;
        const int first = size();
        m_model->beginChangeRows(false, first, first + static_cast<int>(added.size()) - 1);
        for (qsizetype i = 0; i < added.size(); ++i) {
            m_items.append(added.at(i));
            m_index.insert(addedKeys.at(i), added.at(i));
        }
        m_model->endChangeRows(false);
        return added;
    }

    // Removes the items of |keys| (keys not held and repeated keys are passed
    // over) and returns them.
    QList<T*> removeItems(const QStringList& keys)
    {
        if (keys.size() == 1)
            return removeItem(keys.first());
        QList<T*> removed;
        QList<std::pair<int, QString>> rows;
        for (const QString& key : keys) {
            T* item = find(key);
            if (!item)
                continue;
            const int row = rowOf(item);
            if (row < 0 || std::any_of(rows.cbegin(), rows.cend(), [row](const auto& r) { return r.first == row; }))
                continue;
            rows.append({ row, key });
        }
        if (rows.isEmpty())
            return removed;

        if (rows.size() == m_items.size()) {
            m_model->beginChangeRows(true, 0, size() - 1);
            std::sort(rows.begin(), rows.end());
            for (const auto& [row, key] : rows) {
                removed.append(m_items.at(row));
                m_index.remove(key);
            }
            m_items.clear();
            m_model->endChangeRows(true);
            return removed;
        }

        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        qsizetype i = 0;
        while (i < rows.size()) {
            qsizetype j = i;
            while (j + 1 < rows.size() && rows.at(j + 1).first == rows.at(j).first - 1)
                ++j;
            const int last = rows.at(i).first;
            const int first = rows.at(j).first;
            for (qsizetype k = i; k <= j; ++k)
                removed.append(m_items.at(rows.at(k).first));
            m_model->beginChangeRows(true, first, last);
            m_items.remove(first, last - first + 1);
            m_model->endChangeRows(true);
            for (qsizetype k = i; k <= j; ++k)
                m_index.remove(rows.at(k).second);
            i = j + 1;
        }
        return removed;
    }

private:
    // addItems() for one item: the same notices without the bookkeeping of
    // a batch.
    QList<T*> addItem(T* item, const KeyFunction& key)
    {
        QString k = key(item);
        if (m_index.contains(k))
            return {};
        const int row = size();
        m_model->beginChangeRows(false, row, row);
        m_items.append(item);
        m_index.insert(std::move(k), item);
        m_model->endChangeRows(false);
        return { item };
    }

    // removeItems() for one key. As there, the last row goes under the
    // notice for all rows, with its key dropped inside the notice; any other
    // row's key is dropped after it. |key| is a copy: the caller's list may
    // change under the notices.
    QList<T*> removeItem(const QString key)
    {
        T* item = find(key);
        if (!item)
            return {};
        const int row = rowOf(item);
        if (row < 0)
            return {};
        m_model->beginChangeRows(true, row, row);
        if (m_items.size() == 1) {
            m_index.remove(key);
            m_items.clear();
            m_model->endChangeRows(true);
        } else {
            m_items.remove(row);
            m_model->endChangeRows(true);
            m_index.remove(key);
        }
        return { item };
    }

    ItemModelBase* m_model;
    QList<T*> m_items;
    QHash<QString, T*> m_index;
};
