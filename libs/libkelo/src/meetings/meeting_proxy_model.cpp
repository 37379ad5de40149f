#include "meetings/meeting_proxy_model.h"

#include "flog.h"
#include "meetings/meeting_model.h"
#include "utils.h"

namespace {

Meeting* meetingAt(const QModelIndex& index) { return index.data(Qt::DisplayRole).value<Meeting*>(); }

} // namespace

MeetingProxyModel::MeetingProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
}

void MeetingProxyModel::setSourceModel(QAbstractItemModel* model)
{
    if (model && !qobject_cast<MeetingModel*>(model)) {
        FLOG_ERROR << "MeetingProxyModel only accepts MeetingModel as source" << flog::makeField("obj", this);
        return;
    }
    SortFilterProxyModelWithSize::setSourceModel(model);
}

bool MeetingProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!sourceModel())
        return false;
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!source.isValid())
        return false;
    const Meeting* meeting = meetingAt(source);
    if (!meeting)
        return false;
    switch (meeting->state()) {
    case MeetingState::Scheduled:
    case MeetingState::Ongoing:
        return true;
    case MeetingState::Ended:
        return meeting->joinable();
    case MeetingState::Canceled:
    case MeetingState::Unknown:
        return false;
    }
    return false;
}

bool MeetingProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const Meeting* a = meetingAt(left);
    const Meeting* b = meetingAt(right);
    if (!a || !b)
        return !a && b;
    if (a->startTime() == b->startTime()) {
        const int names = utils::localeAwareCompare(a->name(), b->name());
        if (names != 0)
            return names < 0;
        return a->id() < b->id();
    }
    return a->startTime() < b->startTime();
}
