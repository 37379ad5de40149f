/*
 * Decides for each source row whether a participant list shows it, and decides again when a
 * criterion changes. A setter ignores an unchanged value, stores a new one and emits its change
 * signal; the constructor has wired each of these signals to invalidateFilter, so the refiltering
 * happens inside the emit. The base proxy then asks filterAcceptsRow, which fetches the item of
 * the row and hands it to acceptsUser. There the criteria are joined by AND: the first one that
 * fails hides the row, and one left at its default lets everybody pass.
 */
#include "room/user_proxy_model.h"

#include "flog.h"
#include "room/user.h"

#include <initializer_list>

namespace {

// Whether the set |flags| pass: one holding flag is enough, or with
// |matchAll| every set flag must hold. |holds| answers for one of |known|;
// bits without a test never hold and are ignored by match-all.
template <class Holds> bool matchFlags(uint flags, bool matchAll, std::initializer_list<uint> known, Holds holds)
{
    // With |flags| 3, that is 1 and 2, and only 1 holding, match-any returns true at 1 while
    // match-all returns false at 2.
    for (const uint flag : known) {
        if (!(flags & flag))
            continue;
        const bool held = holds(flag);
        if (!matchAll && held)
            return true;
        if (matchAll && !held)
            return false;
    }
    // Reached when no single test settled it: under match-all nothing failed, under match-any
    // nothing held. Zero |flags| without |matchAll| would therefore reject everybody, which is why
    // the callers test for zero first.
    return matchAll;
}

// Either audio or video is enough to be a participant, so the participant and spectator tests
// below are exact opposites.
bool isSpectator(const UserInfo& info) { return !info.audio && !info.video; }

} // namespace

UserProxyModel::UserProxyModel(QObject* parent)
    : UserSortProxyModel(parent)
{
    // These connections exist before anybody outside can connect, so the rows are already
    // refiltered when a later direct listener of the same signal runs.
    connect(this, &UserProxyModel::filterStringChanged, this, &UserProxyModel::invalidateFilter);
    connect(this, &UserProxyModel::filterSubroomIdChanged, this, &UserProxyModel::invalidateFilter);
    connect(this, &UserProxyModel::filterFlagsUserAttributeChanged, this, &UserProxyModel::invalidateFilter);
    connect(this, &UserProxyModel::filterFlagsUserTypeChanged, this, &UserProxyModel::invalidateFilter);
    connect(this, &UserProxyModel::filterFlagsUserPresenceChanged, this, &UserProxyModel::invalidateFilter);
    connect(this, &UserProxyModel::matchAllFilterFlagsUserAttributeChanged, this, &UserProxyModel::invalidateFilter);
    connect(this, &UserProxyModel::matchAllFilterFlagsUserTypeChanged, this, &UserProxyModel::invalidateFilter);
    connect(this, &UserProxyModel::matchAllFilterFlagsUserPresenceChanged, this, &UserProxyModel::invalidateFilter);
    connect(this, &UserProxyModel::excludeSelfChanged, this, &UserProxyModel::invalidateFilter);
}

UserProxyModel::~UserProxyModel() = default;

void UserProxyModel::setFilterString(const QString& filterString)
{
    if (filterString == m_filterString)
        return;
    m_filterString = filterString;
    // Lowered and split once here instead of for every row. Skipping empty parts drops leading,
    // doubled and trailing blanks: "  Anna  Berg " gives "anna" and "berg", and a string of blanks
    // gives no words and so no search. The words must be in place before the emit, which already
    // filters with them.
    m_searchWords = filterString.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    emit filterStringChanged(filterString);
}

void UserProxyModel::setFilterSubroomId(const QString& filterSubroomId)
{
    if (filterSubroomId == m_filterSubroomId)
        return;
    m_filterSubroomId = filterSubroomId;
    emit filterSubroomIdChanged(filterSubroomId);
}

void UserProxyModel::setFilterFlagsUserAttribute(uint flags)
{
    if (flags == m_filterFlagsUserAttribute)
        return;
    m_filterFlagsUserAttribute = flags;
    // The enum has uint as its fixed underlying type, so a combination without a name of its own,
    // such as 3 for VIP and admin, survives the cast.
    emit filterFlagsUserAttributeChanged(static_cast<FilterFlagsUserAttribute>(flags));
}

void UserProxyModel::setFilterFlagsUserType(uint flags)
{
    if (flags == m_filterFlagsUserType)
        return;
    m_filterFlagsUserType = flags;
    emit filterFlagsUserTypeChanged(static_cast<FilterFlagsUserType>(flags));
}

void UserProxyModel::setFilterFlagsUserPresence(uint flags)
{
    if (flags == m_filterFlagsUserPresence)
        return;
    m_filterFlagsUserPresence = flags;
    emit filterFlagsUserPresenceChanged(static_cast<FilterFlagsUserPresence>(flags));
}

// While no attribute flag is set the mode changes no row, as acceptsUser then skips the whole
// test; the signal and the refiltering still happen.
void UserProxyModel::setMatchAllFilterFlagsUserAttribute(bool matchAll)
{
    if (matchAll == m_matchAllFilterFlagsUserAttribute)
        return;
    m_matchAllFilterFlagsUserAttribute = matchAll;
    emit matchAllFilterFlagsUserAttributeChanged(matchAll);
}

void UserProxyModel::setMatchAllFilterFlagsUserType(bool matchAll)
{
    if (matchAll == m_matchAllFilterFlagsUserType)
        return;
    m_matchAllFilterFlagsUserType = matchAll;
    emit matchAllFilterFlagsUserTypeChanged(matchAll);
}

void UserProxyModel::setMatchAllFilterFlagsUserPresence(bool matchAll)
{
    if (matchAll == m_matchAllFilterFlagsUserPresence)
        return;
    m_matchAllFilterFlagsUserPresence = matchAll;
    emit matchAllFilterFlagsUserPresenceChanged(matchAll);
}

void UserProxyModel::setExcludeSelf(bool excludeSelf)
{
    if (excludeSelf == m_excludeSelf)
        return;
    m_excludeSelf = excludeSelf;
    emit excludeSelfChanged();
}

bool UserProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const User* user = sourceUser(sourceModel()->index(sourceRow, 0, sourceParent));
    // A row without an item is logged and hidden, so acceptsUser can rely on a non-null pointer.
    if (!user) {
        FLOG_ERROR << "casting UserModel data to User failed" << flog::makeField("obj", this);
        return false;
    }
    return acceptsUser(user);
}

bool UserProxyModel::acceptsUser(const User* user) const
{
    const UserInfo& info = user->userInfo();
    if (m_excludeSelf && user->isSelf())
        return false;

    const bool raised = info.handState == UserHandState::Raised;
    const bool spectator = isSpectator(info);

    if (m_filterFlagsUserAttribute != 0
        && !matchFlags(m_filterFlagsUserAttribute, m_matchAllFilterFlagsUserAttribute,
            { FilterFlagsUserAttributeVIP, FilterFlagsUserAttributeAdmin, FilterFlagsUserAttributeCanPromote,
                FilterFlagsUserAttributeScreensharing, FilterFlagsUserAttributeHasFaceVideo,
                FilterFlagsUserAttributeHasRaisedHand, FilterFlagsUserAttributeIsNotOnBreak },
            [&](uint flag) {
                switch (flag) {
                case FilterFlagsUserAttributeVIP:
                    return info.vip;
                case FilterFlagsUserAttributeAdmin:
                    return info.admin;
                case FilterFlagsUserAttributeCanPromote:
                    return info.promote;
                case FilterFlagsUserAttributeScreensharing:
                    return user->screensharing();
                case FilterFlagsUserAttributeHasFaceVideo:
                    return user->hasFaceVideo();
                case FilterFlagsUserAttributeHasRaisedHand:
                    return raised;
                // Stands for IsNotOnBreak, the one listed flag without a case. A flag added to the
                // list above needs its own case, or it would get this answer.
                default:
                    return info.state != UserState::OnBreak;
                }
            }))
        return false;

    // Participant and spectator together, 128 + 256 = 384, pass everybody under match-any and
    // nobody under match-all.
    if (m_filterFlagsUserType != 0
        && !matchFlags(m_filterFlagsUserType, m_matchAllFilterFlagsUserType,
            { FilterFlagsUserTypeInterpreter, FilterFlagsUserTypeParticipant, FilterFlagsUserTypeSpectator,
                FilterFlagsUserTypeSpectatorWithRaisedHand, FilterFlagsUserTypeWaitingNonAdmin,
                FilterFlagsUserTypeSpectatorWithMediaShareActive },
            [&](uint flag) {
                switch (flag) {
                case FilterFlagsUserTypeInterpreter:
                    return user->interpreter();
                case FilterFlagsUserTypeParticipant:
                    return !spectator;
                case FilterFlagsUserTypeSpectator:
                    return spectator;
                case FilterFlagsUserTypeSpectatorWithRaisedHand:
                    return spectator && raised;
                case FilterFlagsUserTypeWaitingNonAdmin:
                    return info.inWaitingRoom && !info.admin && !info.promote;
                // Stands for SpectatorWithMediaShareActive; as above, a newly listed flag must get
                // its own case.
                default:
                    return spectator && user->screensharing();
                }
            }))
        return false;

    if (m_filterFlagsUserPresence != 0
        && !matchFlags(m_filterFlagsUserPresence, m_matchAllFilterFlagsUserPresence,
            { FilterFlagsUserPresenceInRoom, FilterFlagsUserPresenceInWaitingRoom }, [&](uint flag) {
                // Only two flags are listed, so one that is not InRoom must be InWaitingRoom.
                return flag == FilterFlagsUserPresenceInRoom ? !info.inWaitingRoom : info.inWaitingRoom;
            }))
        return false;

    // An empty id accepts every subroom; any other must match exactly.
    if (!m_filterSubroomId.isEmpty() && info.subroomId != m_filterSubroomId)
        return false;

    // Each word has to occur somewhere in the name or the city, and different words may match
    // different fields: "ann osl" finds Anna in Oslo, "ann rome" does not.
    if (!m_searchWords.isEmpty()) {
        const QString name = info.name.toLower();
        const QString city = info.city.toLower();
        for (const QString& word : m_searchWords) {
            if (!name.contains(word) && !city.contains(word))
                return false;
        }
    }
    return true;
}
