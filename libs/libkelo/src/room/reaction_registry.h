// The reactions participants can send, by the ids the signalling connection
// carries ("std:clap" ...). One registry for the process; QML reaches it as a
// singleton to turn a chosen reaction into the id that is sent.
#pragma once

#include "room/user_reaction.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

class ReactionRegistry : public QObject {
    Q_OBJECT

public:
    // The one registry, made on the first call and never deleted by QML.
    static ReactionRegistry* instance();

    // The id sent for |type|; empty for None and for values without a reaction.
    Q_INVOKABLE QString toReactionId(UserReactionType::Type type) const;
    // The reaction of an id, matched exactly; no value for an id outside the table.
    std::optional<UserReactionType::Type> toReactionType(const QString& reactionId) const;

private:
    ReactionRegistry();

    const QHash<QString, UserReactionType::Type>& table() const;
};
