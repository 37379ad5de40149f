// The queue of raised hands: participants in the room (not waiting) who may
// speak or are spectators, with a raised hand, earliest first when raised
// hands are pinned. Announces each hand raised and lowered.
#pragma once

#include "room/user_proxy_model.h"

class RaisedHandsProxyModel : public UserProxyModel {
    Q_OBJECT
    Q_PROPERTY(int raisedHandCount READ raisedHandCount NOTIFY raisedHandCountChanged)

public:
    explicit RaisedHandsProxyModel(QObject* parent = nullptr);
    ~RaisedHandsProxyModel() override;

    int raisedHandCount() const { return size(); }

signals:
    void raisedHandCountChanged();
    // |isFirst|: the first hand of a batch that made the queue non-empty.
    void userRaisedHand(User* user, bool isFirst = false);
    void userLoweredHand(User* user);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
