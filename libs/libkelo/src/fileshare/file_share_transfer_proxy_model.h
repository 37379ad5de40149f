// The QML view of the transfer list: filters by file category and direction,
// puts downloads before uploads and the newest first, collapses a direction
// to one row, and keeps the counts and the overall progress of the current
// batch of transfers.
#pragma once

#include "core/sort_filter_proxy_model_with_size.h"
#include "fileshare/file_share_info.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTimer>

// Hands QML a filtered and sorted view of transfers together with figures about them that are
// stored as members. The getters return the stored values without computing anything, so a binding
// learns of a new value through the matching changed signal. recalculateCounts and
// resetSessionAndRecalculate are the public slots for refreshing the figures. The filterAcceptsRow
// and lessThan overrides are const, which is why the cached representatives sit in mutable members
// that a const method can refresh.
class FileShareTransferProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT
    Q_PROPERTY(QList<FileShareCategory::Enum> categoryFilter READ categoryFilter WRITE setCategoryFilter NOTIFY
            categoryFilterChanged)
    Q_PROPERTY(QList<int> transferTypeFilter READ transferTypeFilter WRITE setTransferTypeFilter NOTIFY
            transferTypeFilterChanged)
    Q_PROPERTY(
        QStringList collapsedSections READ collapsedSections WRITE setCollapsedSections NOTIFY collapsedSectionsChanged)
    Q_PROPERTY(int activeDownloadCount READ activeDownloadCount NOTIFY activeDownloadCountChanged)
    Q_PROPERTY(int activeUploadCount READ activeUploadCount NOTIFY activeUploadCountChanged)
    Q_PROPERTY(int downloadCount READ downloadCount NOTIFY downloadCountChanged)
    Q_PROPERTY(int uploadCount READ uploadCount NOTIFY uploadCountChanged)
    Q_PROPERTY(int errorCount READ errorCount NOTIFY errorCountChanged)
    Q_PROPERTY(int abortedCount READ abortedCount NOTIFY abortedCountChanged)
    Q_PROPERTY(int allTransferProgress READ allTransferProgress NOTIFY allTransferProgressChanged)

public:
    explicit FileShareTransferProxyModel(QObject* parent = nullptr);

    // Takes a FileShareTransferModel, a FileShareTransferProxyModel or none; refuses others.
    void setSourceModel(QAbstractItemModel* source) override;

    QList<FileShareCategory::Enum> categoryFilter() const { return m_categoryFilter; }
    QList<int> transferTypeFilter() const { return m_transferTypeFilter; }
    QStringList collapsedSections() const { return m_collapsedSections; }
    int activeDownloadCount() const { return m_activeDownloadCount; }
    int activeUploadCount() const { return m_activeUploadCount; }
    int downloadCount() const { return m_downloadCount; }
    int uploadCount() const { return m_uploadCount; }
    int errorCount() const { return m_errorCount; }
    int abortedCount() const { return m_abortedCount; }
    int allTransferProgress() const { return m_allTransferProgress; }

    void setCategoryFilter(const QList<FileShareCategory::Enum>& categories);
    void setTransferTypeFilter(const QList<int>& types);
    void setCollapsedSections(const QStringList& sections);

public slots:
    void recalculateCounts();
    void resetSessionAndRecalculate();

signals:
    void categoryFilterChanged();
    void transferTypeFilterChanged();
    void collapsedSectionsChanged();
    void activeDownloadCountChanged();
    void activeUploadCountChanged();
    void downloadCountChanged();
    void uploadCountChanged();
    void errorCountChanged();
    void abortedCountChanged();
    void allTransferProgressChanged();

protected:
    // sourceRow counts rows of the source model, not of this view; once the view is sorted or
    // filtered, the same number can mean another transfer.
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // Plain values of one source row. matchesFilters and rowLessThan take this struct instead of
    // model indexes, so they need not ask the source model again.
    struct Row {
        int id = 0;
        int transferType = 0;
        qint64 startDate = 0;
        int status = 0;
        int progress = 0;
        qint64 fileSizeBytes = 0;
        int category = 0;
    };
    Row sourceRow(int row) const;
    bool matchesFilters(const Row& row) const;
    // Static, so the order can depend on nothing but the two rows. Sorting needs a strict order:
    // for equal rows the answer has to be false both ways round.
    static bool rowLessThan(const Row& left, const Row& right);
    static QString sectionOf(int transferType);
    void updateRepresentatives() const;
    void scheduleRecalculation();

    QList<FileShareCategory::Enum> m_categoryFilter;
    QList<int> m_transferTypeFilter;
    int m_activeDownloadCount = 0;
    int m_activeUploadCount = 0;
    int m_downloadCount = 0;
    int m_uploadCount = 0;
    int m_errorCount = 0;
    int m_abortedCount = 0;
    int m_allTransferProgress = 0;
    // The transfers that make up allTransferProgress.
    QSet<int> m_session;
    // A QTimer fires from the event loop, so the model has to live in a thread that runs one.
    QTimer m_recalculation;
    QStringList m_collapsedSections;
    // The collapsed sections as a set, for lookups without a scan of the list, which keeps the
    // order QML wrote. The two have to change together.
    QSet<QString> m_collapsedSet;
    mutable QMap<QString, int> m_representatives;
    // True from the start, so that the empty map is not mistaken for a computed one.
    mutable bool m_representativesStale = true;
};
