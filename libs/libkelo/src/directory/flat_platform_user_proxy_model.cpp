#include "directory/flat_platform_user_proxy_model.h"

#include "directory/flat_platform_user_model.h"
#include "flog.h"
#include "utils.h"

FlatPlatformUserProxyModel::FlatPlatformUserProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
    const auto refilter = [this] { invalidateFilter(); };
    connect(this, &FlatPlatformUserProxyModel::filterRoomIdChanged, this, refilter);
    connect(this, &FlatPlatformUserProxyModel::filterSubroomIdChanged, this, refilter);
    connect(this, &FlatPlatformUserProxyModel::filterStringChanged, this, refilter);
    connect(this, &FlatPlatformUserProxyModel::excludedUserIdsChanged, this, refilter);
    connect(this, &FlatPlatformUserProxyModel::showResultsOnEmptyFilterStringChanged, this, refilter);
}

FlatPlatformUserProxyModel::~FlatPlatformUserProxyModel() = default;

void FlatPlatformUserProxyModel::setSourceModel(QAbstractItemModel* model)
{
    if (model && !qobject_cast<FlatPlatformUserModel*>(model)) {
        FLOG_ERROR << "FlatPlatformUserProxyModel only accepts FlatPlatformUserModel as source"
                   << flog::makeField("obj", this);
        return;
    }
    SortFilterProxyModelWithSize::setSourceModel(model);
}

void FlatPlatformUserProxyModel::setFilterRoomId(const QString& id)
{
    if (m_filterRoomId == id)
        return;
    m_filterRoomId = id;
    emit filterRoomIdChanged(id);
}

void FlatPlatformUserProxyModel::setFilterSubroomId(const QString& id)
{
    if (m_filterSubroomId == id)
        return;
    m_filterSubroomId = id;
    emit filterSubroomIdChanged(id);
}

void FlatPlatformUserProxyModel::setFilterString(const QString& text)
{
    if (m_filterString == text)
        return;
    m_filterString = text;
    emit filterStringChanged(text);
}

void FlatPlatformUserProxyModel::setExcludedUserIds(const QStringList& ids)
{
    if (m_excludedUserIds == ids)
        return;
    m_excludedUserIds = ids;
    emit excludedUserIdsChanged(ids);
}

void FlatPlatformUserProxyModel::setShowResultsOnEmptyFilterString(bool show)
{
    if (m_showResultsOnEmptyFilterString == show)
        return;
    m_showResultsOnEmptyFilterString = show;
    emit showResultsOnEmptyFilterStringChanged();
}

bool FlatPlatformUserProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return false;
    if (!m_showResultsOnEmptyFilterString && m_filterString.isEmpty())
        return false;
    const auto* row = index.data(Qt::DisplayRole).value<PlatformUserWithRoom*>();
    if (!row || !row->user() || !row->userRoom())
        return false;
    if (!m_filterRoomId.isEmpty() && m_filterRoomId != row->userRoom()->roomId())
        return false;
    if (!m_filterSubroomId.isEmpty() && m_filterSubroomId != row->userRoom()->subroomId())
        return false;
    if (!m_excludedUserIds.isEmpty() && m_excludedUserIds.contains(row->user()->id()))
        return false;
    if (m_filterString.isEmpty())
        return true;
    return utils::matchesSearchWords(row->user()->name() + ' ' + row->user()->city(), m_filterString);
}

bool FlatPlatformUserProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* l = left.data(Qt::DisplayRole).value<PlatformUserWithRoom*>();
    const auto* r = right.data(Qt::DisplayRole).value<PlatformUserWithRoom*>();
    if (!l || !r || !l->user() || !r->user())
        return l && !r;
    int result = utils::localeAwareCompare(l->user()->name(), r->user()->name());
    if (result == 0)
        result = utils::localeAwareCompare(l->user()->city(), r->user()->city());
    if (result == 0)
        result = utils::localeAwareCompare(l->user()->id(), r->user()->id());
    if (result == 0) {
        const Room* lRoom = l->userRoom() ? l->userRoom()->room() : nullptr;
        const Room* rRoom = r->userRoom() ? r->userRoom()->room() : nullptr;
        result = QString::compare(lRoom ? lRoom->name() : QString(), rRoom ? rRoom->name() : QString());
    }
    return result < 0;
}
