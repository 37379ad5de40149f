// Base of the list models: one object per row, exposed under a single role
// named after the item, a size property and get(index) for QML.
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <QVariant>

class ItemModelBase : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int size READ size NOTIFY sizeChanged)

public:
    ItemModelBase(const QString& roleName, QObject* parent);

    QHash<int, QByteArray> roleNames() const override;
    // The row's item; an invalid value outside 0..size-1.
    Q_INVOKABLE QVariant get(int index) const;
    int size() const { return rowCount(); }

    // Bracket a row insertion (remove false) or removal (remove true) under the root.
    void beginChangeRows(bool remove, int first, int last);
    void endChangeRows(bool remove);

signals:
    // Emitted by subclasses after every change of the row count.
    void sizeChanged();

private:
    QString m_roleName;
};
