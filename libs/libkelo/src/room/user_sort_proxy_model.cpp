/*
 * Orders the source rows by comparing participants in pairs, and reports who enters or leaves the
 * rows. lessThan walks the pinned groups from the top (plain VIPs, VIP interpreters, raised hands,
 * interpreters, self), skipping those switched off; the first group that holds either of the two
 * decides, and typeLessThan settles pairs outside the groups. A setter stores its value, signals
 * it and then calls invalidate to sort anew.
 */
#include "room/user_sort_proxy_model.h"

#include "flog.h"
#include "room/proxy_source_guard.h"
#include "room/user.h"
#include "room/user_model.h"
#include "utils.h"

namespace {

// A VIP who interprets belongs to the next group instead, so the two VIP groups never share a
// member.
bool plainVip(const User* user) { return user->userInfo().vip && !user->interpreter(); }
bool vipInterpreter(const User* user) { return user->userInfo().vip && user->interpreter(); }
bool handRaised(const User* user) { return user->userInfo().handState == UserHandState::Raised; }

} // namespace

UserSortProxyModel::UserSortProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex&, int first, int last) { announceInserted(first, last); });
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex&, int first, int last) { announceAboutToBeRemoved(first, last); });
}

UserSortProxyModel::~UserSortProxyModel() = default;

void UserSortProxyModel::setSortType(SortType type)
{
    if (type == m_sortType)
        return;
    m_sortType = type;
    emit sortTypeChanged(type);
    // Comes after the signal, so a direct listener of sortTypeChanged still sees the old row
    // order. The other setters keep the same sequence.
    invalidate();
}

void UserSortProxyModel::setSelfAlwaysOnTop(bool selfAlwaysOnTop)
{
    if (selfAlwaysOnTop == m_selfAlwaysOnTop)
        return;
    m_selfAlwaysOnTop = selfAlwaysOnTop;
    emit selfAlwaysOnTopChanged(selfAlwaysOnTop);
    invalidate();
}

void UserSortProxyModel::setVipsAlwaysOnTop(bool vipsAlwaysOnTop)
{
    if (vipsAlwaysOnTop == m_vipsAlwaysOnTop)
        return;
    m_vipsAlwaysOnTop = vipsAlwaysOnTop;
    emit vipsAlwaysOnTopChanged(vipsAlwaysOnTop);
    invalidate();
}

void UserSortProxyModel::setRaisedHandsAlwaysOnTop(bool raisedHandsAlwaysOnTop)
{
    if (raisedHandsAlwaysOnTop == m_raisedHandsAlwaysOnTop)
        return;
    m_raisedHandsAlwaysOnTop = raisedHandsAlwaysOnTop;
    emit raisedHandsAlwaysOnTopChanged(raisedHandsAlwaysOnTop);
    invalidate();
}

void UserSortProxyModel::setInterpretersAlwaysOnTop(bool interpretersAlwaysOnTop)
{
    if (interpretersAlwaysOnTop == m_interpretersAlwaysOnTop)
        return;
    m_interpretersAlwaysOnTop = interpretersAlwaysOnTop;
    emit interpretersAlwaysOnTopChanged(interpretersAlwaysOnTop);
    invalidate();
}

void UserSortProxyModel::setSourceModel(QAbstractItemModel* model)
{
    // The watch on the previous source is cut first, so that its later destruction cannot affect
    // the new one.
    disconnect(m_sourceDestroyed);
    // Null for any other kind of model, which sends sourceUser down the variant path.
    m_userModel = qobject_cast<const UserModel*>(model);
    SortFilterProxyModelWithSize::setSourceModel(model);
    m_sourceDestroyed = dropSourceWhenDestroyed(this, model);
}

User* UserSortProxyModel::userAt(int row) const { return index(row, 0).data(Qt::DisplayRole).value<User*>(); }

User* UserSortProxyModel::sourceUser(const QModelIndex& sourceIndex) const
{
    if (m_userModel && sourceIndex.model() == m_userModel)
        return m_userModel->userAt(sourceIndex.row());
    return sourceIndex.data(Qt::DisplayRole).value<User*>();
}

bool UserSortProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const User* a = sourceUser(left);
    const User* b = sourceUser(right);
    if (!a || !b) {
        FLOG_ERROR << "casting QObject to User failed" << flog::makeField("obj", this);
        return false;
    }
    // An item must never come before itself, or the sort loses its strict order. Without this
    // check the self branch would answer true for such a pair in ascending order.
    if (a == b)
        return false;

    // The base compares the rows the other way round for a descending order;
    // a pinned row answers so that it stays above in both orders.
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    // For a pinned A and an unpinned B in descending order the base asks lessThan(B, A); that
    // returns rightFirst, which is true then, and A lands above B.
    const bool leftFirst = ascending;
    const bool rightFirst = !ascending;

    if (m_vipsAlwaysOnTop) {
        if (plainVip(a) || plainVip(b)) {
            // Inside the group the sort type decides without regard to the pinning, so a
            // descending order does reverse its members.
            if (plainVip(a) && plainVip(b))
                return typeLessThan(a, b);
            return plainVip(a) ? leftFirst : rightFirst;
        }
        if (vipInterpreter(a) || vipInterpreter(b)) {
            if (vipInterpreter(a) && vipInterpreter(b))
                return typeLessThan(a, b);
            return vipInterpreter(a) ? leftFirst : rightFirst;
        }
    }

    if (m_raisedHandsAlwaysOnTop) {
        if (handRaised(a) && handRaised(b)) {
            // Earliest raised first, whatever the sort order.
            const qint64 timeA = a->userInfo().handStateChangeTime;
            const qint64 timeB = b->userInfo().handStateChangeTime;
            if (timeA != timeB)
                return timeA < timeB ? leftFirst : rightFirst;
            // Equal times fall back to the id, which keeps the order definite.
            return a->id() < b->id() ? leftFirst : rightFirst;
        }
        if (handRaised(a) || handRaised(b))
            return handRaised(a) ? leftFirst : rightFirst;
    }

    if (m_interpretersAlwaysOnTop && (a->interpreter() || b->interpreter())) {
        if (a->interpreter() && b->interpreter())
            return typeLessThan(a, b);
        return a->interpreter() ? leftFirst : rightFirst;
    }

    // Reached only by pairs that no enabled group above has claimed, so a pinned raised hand
    // stands above the self user.
    if (m_selfAlwaysOnTop) {
        if (a->isSelf())
            return leftFirst;
        if (b->isSelf())
            return rightFirst;
    }

    return typeLessThan(a, b);
}

bool UserSortProxyModel::typeLessThan(const User* left, const User* right) const
{
    // Equal names are told apart by id, so that two people of the same name keep a fixed order.
    const auto byName = [](const User* a, const User* b) {
        const int names = utils::localeAwareCompare(a->name(), b->name());
        return names != 0 ? names < 0 : utils::localeAwareCompare(a->id(), b->id()) < 0;
    };
    switch (m_sortType) {
    case SortName:
        return byName(left, right);
    case SortCity: {
        // Within one city the order is by name, then by id.
        const int cities = utils::localeAwareCompare(left->userInfo().city, right->userInfo().city);
        return cities != 0 ? cities < 0 : byName(left, right);
    }
    case SortStageAppearanceTime: {
        const qint64 timeA = left->userInfo().stageAppearanceTime;
        const qint64 timeB = right->userInfo().stageAppearanceTime;
        return timeA != timeB ? timeA < timeB : byName(left, right);
    }
    }
    // Reached only when m_sortType holds none of the three enumerators.
    return utils::localeAwareCompare(left->name(), right->name()) < 0;
}

void UserSortProxyModel::announceInserted(int first, int last)
{
    const int count = last - first + 1;
    // The new rows are already counted, so equal numbers mean there were none before. Three rows
    // put into an empty proxy give 3 == 3, and row 0 is announced as first; two rows added to
    // three give 2 against 5, and none is.
    const bool madeNonEmpty = count == rowCount();
    for (int row = first; row <= last; ++row)
        emit userAdded(userAt(row), row == first && madeNonEmpty);
}

void UserSortProxyModel::announceAboutToBeRemoved(int first, int last)
{
    // The rows leave only after this signal, so userAt can still read their items.
    for (int row = first; row <= last; ++row)
        emit userAboutToBeRemoved(userAt(row));
}
