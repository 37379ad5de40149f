// A chat view that also groups what it shows: consecutive messages of one
// sender, each at most two minutes after the one before, form a group, and
// the first and last message of each group are flagged for the chat list's
// headers. The flags live on the shared messages and are set when rows
// appear in or leave this view.
#pragma once

#include "room/chat_proxy_model.h"

class ChatMasterProxyModel : public ChatProxyModel {
    Q_OBJECT

public:
    // The longest time from one message to the next that keeps them in one group.
    static constexpr qint64 groupWindowMs = 120000;

    explicit ChatMasterProxyModel(QObject* parent = nullptr);
    ~ChatMasterProxyModel() override;

    // Whether |newer| continues the group of |older| (either may be null).
    static bool inSameGroup(const ChatMsg* older, const ChatMsg* newer);

protected slots:
    void onRowsInserted(const QModelIndex& parent, int first, int last) override;
    void onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
};
