// The subrooms of a room in their natural order (the lobby first), filtered
// by the words of their display names.
#pragma once

#include "core/sort_filter_proxy_model_with_size.h"

class PlatformSubroomProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT
    Q_PROPERTY(QString filterName READ filterName WRITE setFilterName NOTIFY filterNameChanged)
    Q_PROPERTY(bool showResultsOnEmptyFilterName READ showResultsOnEmptyFilterName WRITE setShowResultsOnEmptyFilterName
            NOTIFY showResultsOnEmptyFilterNameChanged)

public:
    explicit PlatformSubroomProxyModel(QObject* parent = nullptr);
    ~PlatformSubroomProxyModel() override;

    // Takes a PlatformSubroomModel or null; refuses any other model.
    void setSourceModel(QAbstractItemModel* model) override;

    QString filterName() const { return m_filterName; }
    void setFilterName(const QString& filterName);
    bool showResultsOnEmptyFilterName() const { return m_showResultsOnEmptyFilterName; }
    void setShowResultsOnEmptyFilterName(bool show);

signals:
    void filterNameChanged();
    void showResultsOnEmptyFilterNameChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString m_filterName;
    bool m_showResultsOnEmptyFilterName = true;
};
