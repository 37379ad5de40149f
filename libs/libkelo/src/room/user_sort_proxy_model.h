// The ordering every participant list shares: groups that can be pinned to
// the top (VIPs, raised hands, interpreters, the self user), then the order
// of the chosen sort type. Announces the participants that enter and leave
// its rows.
#pragma once

#include "core/sort_filter_proxy_model_with_size.h"

class User;
class UserModel;

class UserSortProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT
    Q_MOC_INCLUDE("room/user.h")
    Q_PROPERTY(SortType sortType READ sortType WRITE setSortType NOTIFY sortTypeChanged)
    Q_PROPERTY(bool selfAlwaysOnTop READ selfAlwaysOnTop WRITE setSelfAlwaysOnTop NOTIFY selfAlwaysOnTopChanged)
    Q_PROPERTY(bool vipsAlwaysOnTop READ vipsAlwaysOnTop WRITE setVipsAlwaysOnTop NOTIFY vipsAlwaysOnTopChanged)
    Q_PROPERTY(bool raisedHandsAlwaysOnTop READ raisedHandsAlwaysOnTop WRITE setRaisedHandsAlwaysOnTop NOTIFY
            raisedHandsAlwaysOnTopChanged)
    Q_PROPERTY(bool interpretersAlwaysOnTop READ interpretersAlwaysOnTop WRITE setInterpretersAlwaysOnTop NOTIFY
            interpretersAlwaysOnTopChanged)

public:
    enum SortType { SortName = 0, SortCity = 1, SortStageAppearanceTime = 2 };
    Q_ENUM(SortType)

    explicit UserSortProxyModel(QObject* parent = nullptr);
    ~UserSortProxyModel() override;

    SortType sortType() const { return m_sortType; }
    bool selfAlwaysOnTop() const { return m_selfAlwaysOnTop; }
    bool vipsAlwaysOnTop() const { return m_vipsAlwaysOnTop; }
    bool raisedHandsAlwaysOnTop() const { return m_raisedHandsAlwaysOnTop; }
    bool interpretersAlwaysOnTop() const { return m_interpretersAlwaysOnTop; }

    void setSortType(SortType type);
    void setSelfAlwaysOnTop(bool selfAlwaysOnTop);
    void setVipsAlwaysOnTop(bool vipsAlwaysOnTop);
    void setRaisedHandsAlwaysOnTop(bool raisedHandsAlwaysOnTop);
    void setInterpretersAlwaysOnTop(bool interpretersAlwaysOnTop);

    // A source that goes away is dropped with a reset.
    void setSourceModel(QAbstractItemModel* model) override;

    // The participant shown in |row| of this proxy, or null.
    User* userAt(int row) const;

signals:
    void sortTypeChanged(UserSortProxyModel::SortType type);
    void selfAlwaysOnTopChanged(bool selfAlwaysOnTop);
    void vipsAlwaysOnTopChanged(bool vipsAlwaysOnTop);
    void raisedHandsAlwaysOnTopChanged(bool raisedHandsAlwaysOnTop);
    void interpretersAlwaysOnTopChanged(bool interpretersAlwaysOnTop);
    // |isFirst|: the first row of a batch that made the proxy non-empty.
    void userAdded(User* user, bool isFirst = false);
    void userAboutToBeRemoved(User* user);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    // The item of a row of the source model; null when the row holds none.
    User* sourceUser(const QModelIndex& sourceIndex) const;

private:
    bool typeLessThan(const User* left, const User* right) const;
    void announceInserted(int first, int last);
    void announceAboutToBeRemoved(int first, int last);

    QMetaObject::Connection m_sourceDestroyed;
    // The source when it is the participant model, whose items are read without a variant.
    const UserModel* m_userModel = nullptr;
    SortType m_sortType = SortName;
    bool m_selfAlwaysOnTop = false;
    bool m_vipsAlwaysOnTop = true;
    bool m_raisedHandsAlwaysOnTop = false;
    bool m_interpretersAlwaysOnTop = true;
};
