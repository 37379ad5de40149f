// Row store of list models whose rows are strings: the values in row order and
// a key index. Every value has exactly one key. The owner is told of every
// insertion and removal and emits sizeChanged itself after a batch of changes.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

class ItemModelBase;

struct ModelStringList {
    explicit ModelStringList(ItemModelBase* owner)
        : owner(owner)
    {
    }

    // Appends |value| under |key|; false (and no change) when the key is known.
    bool insert(const QString& key, const QString& value);
    // Removes the row of |key| and returns its value; empty when the key is unknown.
    QString take(const QString& key);
    // Removes the first row holding |value| (under the smallest key that maps to it).
    bool removeValue(const QString& value);

    int count() const { return static_cast<int>(values.size()); }
    const QString& at(int row) const { return values.at(row); }

    QList<QString> values;
    QMap<QString, QString> index;
    ItemModelBase* owner;
};
