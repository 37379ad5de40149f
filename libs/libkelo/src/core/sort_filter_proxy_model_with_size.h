// Base of the proxy models: a size property that always equals the number of
// rows shown, a sortOrder property and get(index) for QML. Sorting by column 0
// is on from the start.
#pragma once

#include <QSortFilterProxyModel>
#include <QVariant>

class SortFilterProxyModelWithSize : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(int size READ size NOTIFY sizeChanged)
    Q_PROPERTY(Qt::SortOrder sortOrder READ sortOrder WRITE setSortOrder NOTIFY sortOrderChanged)

public:
    explicit SortFilterProxyModelWithSize(QObject* parent = nullptr);

    int size() const { return m_size; }
    void setSortOrder(Qt::SortOrder order);
    // The item of the source row shown at |index|; invalid outside 0..size-1.
    Q_INVOKABLE QVariant get(int index) const;

signals:
    void sizeChanged(int size);
    void sortOrderChanged(Qt::SortOrder order);

private:
    void updateSize();

    int m_size = 0;
};
