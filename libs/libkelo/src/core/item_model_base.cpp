/*
 * Supplies what the list models share: a single named role, access by row with a range check, and
 * row-change notices.
 */
#include "core/item_model_base.h"

ItemModelBase::ItemModelBase(const QString& roleName, QObject* parent)
    : QAbstractListModel(parent)
    , m_roleName(roleName)
{
}

QHash<int, QByteArray> ItemModelBase::roleNames() const { return { { Qt::DisplayRole, m_roleName.toUtf8() } }; }

QVariant ItemModelBase::get(int index) const
{
    if (index < 0 || index >= rowCount())
        return QVariant();
    return data(this->index(index, 0), Qt::DisplayRole);
}

// Public so that a row store outside the class can reach the protected Qt calls. |last| is
// inclusive, and endChangeRows needs the same |remove|.
void ItemModelBase::beginChangeRows(bool remove, int first, int last)
{
    if (remove)
        beginRemoveRows(QModelIndex(), first, last);
    else
        beginInsertRows(QModelIndex(), first, last);
}

void ItemModelBase::endChangeRows(bool remove)
{
    if (remove)
        endRemoveRows();
    else
        endInsertRows();
}
