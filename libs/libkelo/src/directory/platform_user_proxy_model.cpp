/*
 * Shows a source user when one of its memberships fits the room and subroom filters and its name
 * and city fit the search text; the rows are ordered by name, then city, then id. Each setter
 * stores its value and emits a change signal, which the constructor's connections turn into a new
 * filter pass. An empty filter value sets no condition.
 */
#include "directory/platform_user_proxy_model.h"

#include "directory/platform_user_model.h"
#include "flog.h"
#include "utils.h"

PlatformUserProxyModel::PlatformUserProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
    // Connected here, before outside listeners can be, so direct slots of these signals already
    // find the rows refiltered.
    const auto refilter = [this] { invalidateFilter(); };
    connect(this, &PlatformUserProxyModel::filterRoomIdChanged, this, refilter);
    connect(this, &PlatformUserProxyModel::filterStringChanged, this, refilter);
    connect(this, &PlatformUserProxyModel::filterSubroomIdChanged, this, refilter);
}

PlatformUserProxyModel::~PlatformUserProxyModel() = default;

void PlatformUserProxyModel::setSourceModel(QAbstractItemModel* model)
{
    // filterAcceptsRow() and lessThan() read a PlatformUser* from the display role, which is why
    // other models are refused; null passes so that the source can be detached.
    if (model && !qobject_cast<PlatformUserModel*>(model)) {
        FLOG_ERROR << "PlatformUserProxyModel only accepts PlatformUserModel as source" << flog::makeField("obj", this);
        return;
    }
    SortFilterProxyModelWithSize::setSourceModel(model);
}

void PlatformUserProxyModel::setFilterString(const QString& text)
{
    if (m_filterString == text)
        return;
    m_filterString = text;
    emit filterStringChanged(text);
}

void PlatformUserProxyModel::setFilterRoomId(const QString& id)
{
    if (m_filterRoomId == id)
        return;
    m_filterRoomId = id;
    emit filterRoomIdChanged(id);
}

void PlatformUserProxyModel::setFilterSubroomId(const QString& id)
{
    if (m_filterSubroomId == id)
        return;
    m_filterSubroomId = id;
    emit filterSubroomIdChanged(id);
}

bool PlatformUserProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return false;
    const auto* user = index.data(Qt::DisplayRole).value<PlatformUser*>();
    if (!user)
        return false;
    if (!m_filterRoomId.isEmpty() || !m_filterSubroomId.isEmpty()) {
        bool found = false;
        for (const auto& membership : user->userRooms()) {
            if (!membership)
                continue;
            // Both ids must fit the same membership: a user in room A, subroom 1, and in room B,
            // subroom 2, is not shown for room A with subroom 2.
            if ((m_filterRoomId.isEmpty() || m_filterRoomId == membership->roomId())
                && (m_filterSubroomId.isEmpty() || m_filterSubroomId == membership->subroomId())) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    if (m_filterString.isEmpty())
        return true;
    return utils::matchesSearchWords(user->name() + ' ' + user->city(), m_filterString);
}

bool PlatformUserProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* l = left.data(Qt::DisplayRole).value<PlatformUser*>();
    const auto* r = right.data(Qt::DisplayRole).value<PlatformUser*>();
    // Rows without a user go last; two of them compare as equal, as a strict ordering requires.
    if (!l || !r)
        return l && !r;
    int result = utils::localeAwareCompare(l->name(), r->name());
    if (result == 0)
        result = utils::localeAwareCompare(l->city(), r->city());
    // The id breaks the tie, so two users with the same name and city keep a fixed order.
    if (result == 0)
        result = QString::compare(l->id(), r->id());
    return result < 0;
}
