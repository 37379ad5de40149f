// One page of a source model's rows, in source order: the rows from
// page x limitPerPage on, at most limitPerPage of them. Works over any
// source; the video stage shows its tiles page by page with it.
#pragma once

#include "core/sort_filter_proxy_model_with_size.h"

#include <QList>
#include <QString>
#include <QVariant>

class PaginatedProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(int limitPerPage READ limitPerPage WRITE setLimitPerPage NOTIFY limitPerPageChanged)
    Q_PROPERTY(int totalPages READ totalPages NOTIFY totalPagesChanged)
    Q_PROPERTY(QString debugString READ debugString NOTIFY debugStringChanged)

public:
    explicit PaginatedProxyModel(QObject* parent = nullptr);
    ~PaginatedProxyModel() override;

    void setSourceModel(QAbstractItemModel* model) override;

    int page() const { return m_page; }
    // Clamped to the pages there are (0 when there are fewer than two).
    void setPage(int page);
    int limitPerPage() const { return m_limitPerPage; }
    // A negative limit is taken as 0.
    void setLimitPerPage(int limit);
    int totalPages() const { return m_totalPages; }
    QString debugString() const { return QString(); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    // Works out the pages and the rows of the shown page again.
    void updateCache();

signals:
    void pageChanged();
    void limitPerPageChanged();
    void totalPagesChanged();
    void debugStringChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int m_page = 0;
    int m_limitPerPage = 20;
    int m_totalPages = 0;
    // The role-0 values of the source rows on the shown page, in source order.
    QList<QVariant> m_pageItems;
    bool m_inSourceReset = false;
    QMetaObject::Connection m_sourceDestroyed;
};
