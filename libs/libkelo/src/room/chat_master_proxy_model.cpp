/*
 * Recomputes group flags only around the rows that change, as a flag depends on nothing but a
 * message and its direct neighbour. Insertions are handled after the rows are in place, removals
 * while the rows are still there.
 */
#include "room/chat_master_proxy_model.h"

ChatMasterProxyModel::ChatMasterProxyModel(QObject* parent)
    : ChatProxyModel(parent)
{
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ChatMasterProxyModel::onRowsAboutToBeRemoved);
}

ChatMasterProxyModel::~ChatMasterProxyModel() = default;

bool ChatMasterProxyModel::inSameGroup(const ChatMsg* older, const ChatMsg* newer)
{
    if (!older || !newer || older->fromUserId() != newer->fromUserId())
        return false;
    const QDateTime& from = older->timestamp();
    const QDateTime& to = newer->timestamp();
    // A missing time counts as no gap, so the sender alone decides. A gap of 120000 ms still joins
    // two messages; 120001 ms starts a new group.
    const qint64 gap = from.isValid() && to.isValid() ? from.msecsTo(to) : 0;
    return gap <= groupWindowMs;
}

void ChatMasterProxyModel::onRowsInserted(const QModelIndex& parent, int first, int last)
{
    // Rows run newest first: the older neighbour is below, the newer above.
    for (int row = first - 1; row <= last + 1; ++row) {
        // The range reaches one row beyond each end because the neighbours' flags change too:
        // inserting row 3 recomputes rows 2, 3 and 4.
        ChatMsg* msg = messageAt(row);
        if (!msg)
            continue;
        msg->setFirstInGroup(!inSameGroup(messageAt(row + 1), msg));
        msg->setLastInGroup(!inSameGroup(msg, messageAt(row - 1)));
    }
    ChatProxyModel::onRowsInserted(parent, first, last);
}

void ChatMasterProxyModel::onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    Q_UNUSED(parent);
    // The rows still have their old numbers here, so these are the two messages that will meet
    // after the removal. With only one of them present, nothing is joined and it becomes the end
    // of its group.
    ChatMsg* newer = messageAt(first - 1);
    ChatMsg* older = messageAt(last + 1);
    const bool joined = inSameGroup(older, newer);
    if (newer)
        newer->setFirstInGroup(!joined);
    if (older)
        older->setLastInGroup(!joined);
}
