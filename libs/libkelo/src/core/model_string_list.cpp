/*
 * Changes the row list and the key index together, between the owner's begin and end calls, so
 * that views never see one without the other.
 */
#include "core/model_string_list.h"

#include "core/item_model_base.h"

bool ModelStringList::insert(const QString& key, const QString& value)
{
    if (index.contains(key))
        return false;
    // New rows go to the end: with 3 rows the new one is row 3.
    const int row = count();
    owner->beginChangeRows(false, row, row);
    values.append(value);
    index.insert(key, value);
    owner->endChangeRows(false);
    return true;
}

QString ModelStringList::take(const QString& key)
{
    const auto it = index.constFind(key);
    if (it == index.constEnd())
        return QString();
    const QString value = it.value();
    // The index stores no row numbers, so the row is searched by value; this relies on values
    // being unique.
    const int row = static_cast<int>(values.indexOf(value));
    if (row < 0)
        return QString();
    owner->beginChangeRows(true, row, row);
    values.removeAt(row);
    index.remove(key);
    owner->endChangeRows(true);
    return value;
}

bool ModelStringList::removeValue(const QString& value)
{
    for (auto it = index.constBegin(); it != index.constEnd(); ++it) {
        if (it.value() == value) {
            const QString key = it.key(); // take() erases the node the iterator points at
            return take(key) == value;
        }
    }
    return false;
}
