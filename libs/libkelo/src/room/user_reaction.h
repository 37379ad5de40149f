// The reaction a participant shows (clapping, a heart ...) and when it was sent.
#pragma once

#include <QMetaType>
#include <QObject>
#include <cstdint>

class UserReactionType {
    Q_GADGET

public:
    enum Type : int { None = 0, Clap = 1, ThumbsUp = 2, Heart = 3, Laugh = 4, Wow = 5, Party = 6 };
    Q_ENUM(Type)
};

class UserReaction {
    Q_GADGET
    Q_PROPERTY(UserReactionType::Type type READ type CONSTANT)
    Q_PROPERTY(qint64 timestamp READ timestamp CONSTANT)

public:
    UserReaction() = default;
    // |timestamp| in milliseconds since the epoch.
    UserReaction(UserReactionType::Type type, int64_t timestamp)
        : m_type(type)
        , m_timestamp(timestamp)
    {
    }

    UserReactionType::Type type() const { return m_type; }
    qint64 timestamp() const { return m_timestamp; }

    bool operator==(const UserReaction&) const = default;

private:
    UserReactionType::Type m_type = UserReactionType::None;
    qint64 m_timestamp = 0;
};
Q_DECLARE_METATYPE(UserReaction)
