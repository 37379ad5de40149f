/*
 * Translates between reaction types and their ids in both directions, from one constant array.
 * toReactionId() searches the array, while toReactionType() uses a hash that table() builds from
 * it on first use, so a new entry in the array reaches both.
 */
#include "room/reaction_registry.h"

#include <QQmlEngine>
#include <array>
#include <utility>

namespace {

using Entry = std::pair<const char*, UserReactionType::Type>;

// The size is written out: an eighth entry does not compile until it is raised.
constexpr std::array<Entry, 7> reactions { {
    { "", UserReactionType::None },
    { "std:clap", UserReactionType::Clap },
    { "std:thumbs_up", UserReactionType::ThumbsUp },
    { "std:heart", UserReactionType::Heart },
    { "std:laugh", UserReactionType::Laugh },
    { "std:wow", UserReactionType::Wow },
    { "std:party", UserReactionType::Party },
} };

} // namespace

ReactionRegistry::ReactionRegistry() { QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership); }

ReactionRegistry* ReactionRegistry::instance()
{
    // The object is not destroyed at exit, so callers that run late still find it.
    static ReactionRegistry* const registry = new ReactionRegistry;
    return registry;
}

QString ReactionRegistry::toReactionId(UserReactionType::Type type) const
{
    if (type == UserReactionType::None)
        return {};
    for (const auto& [id, entryType] : reactions) {
        if (entryType == type)
            return QString::fromLatin1(id);
    }
    return {};
}

std::optional<UserReactionType::Type> ReactionRegistry::toReactionType(const QString& reactionId) const
{
    const auto& known = table();
    const auto it = known.constFind(reactionId);
    // value() would answer an unknown id with a default type, which a caller could not tell from a
    // real entry.
    if (it == known.cend())
        return std::nullopt;
    return *it;
}

const QHash<QString, UserReactionType::Type>& ReactionRegistry::table() const
{
    static const QHash<QString, UserReactionType::Type> byId = [] {
        QHash<QString, UserReactionType::Type> map;
        for (const auto& [id, type] : reactions)
            map.insert(QString::fromLatin1(id), type);
        return map;
    }();
    return byId;
}
