// Filters and orders the rows of a FlatPlatformUserModel: by room, subroom,
// excluded users and search words over name and city.
#pragma once

#include "core/sort_filter_proxy_model_with_size.h"

#include <QStringList>

class FlatPlatformUserProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT
    Q_PROPERTY(QString filterRoomId READ filterRoomId WRITE setFilterRoomId NOTIFY filterRoomIdChanged)
    Q_PROPERTY(QString filterSubroomId READ filterSubroomId WRITE setFilterSubroomId NOTIFY filterSubroomIdChanged)
    Q_PROPERTY(QString filterString READ filterString WRITE setFilterString NOTIFY filterStringChanged)
    Q_PROPERTY(QStringList excludedUserIds READ excludedUserIds WRITE setExcludedUserIds NOTIFY excludedUserIdsChanged)
    Q_PROPERTY(bool showResultsOnEmptyFilterString READ showResultsOnEmptyFilterString WRITE
            setShowResultsOnEmptyFilterString NOTIFY showResultsOnEmptyFilterStringChanged)

public:
    explicit FlatPlatformUserProxyModel(QObject* parent = nullptr);
    ~FlatPlatformUserProxyModel() override;

    // Takes a FlatPlatformUserModel or null; refuses any other model.
    void setSourceModel(QAbstractItemModel* model) override;

    QString filterRoomId() const { return m_filterRoomId; }
    void setFilterRoomId(const QString& id);
    QString filterSubroomId() const { return m_filterSubroomId; }
    void setFilterSubroomId(const QString& id);
    QString filterString() const { return m_filterString; }
    void setFilterString(const QString& text);
    QStringList excludedUserIds() const { return m_excludedUserIds; }
    void setExcludedUserIds(const QStringList& ids);
    bool showResultsOnEmptyFilterString() const { return m_showResultsOnEmptyFilterString; }
    void setShowResultsOnEmptyFilterString(bool show);

signals:
    void filterRoomIdChanged(QString filterRoomId);
    void filterSubroomIdChanged(QString filterSubroomId);
    void filterStringChanged(QString filterString);
    void excludedUserIdsChanged(QStringList excludedUserIds);
    void showResultsOnEmptyFilterStringChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString m_filterRoomId;
    QString m_filterSubroomId;
    QString m_filterString;
    QStringList m_excludedUserIds;
    bool m_showResultsOnEmptyFilterString = true;
};
