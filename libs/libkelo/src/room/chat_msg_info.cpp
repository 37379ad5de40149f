/*
 * Builds a chat message record by moving its by-value texts into the members, and prints one by
 * id, type and subtype only, without names or message text.
 */
#include "room/chat_msg_info.h"

#include "flog.h"

#include <utility>

// |subType| comes last among the parameters but is set right after |type|, since members are
// initialised in the order the struct declares them.
ChatMsgInfo::ChatMsgInfo(QString msgId, QString fromUserId, QString fromDisplayName, ChatMsgType::Type type,
    QString text, QString subroomId, QDateTime timestamp, QString language, QString sourceLanguage,
    ChatMsgType::SubType subType)
    : msgId(std::move(msgId))
    , fromUserId(std::move(fromUserId))
    , fromDisplayName(std::move(fromDisplayName))
    , type(type)
    , subType(subType)
    , text(std::move(text))
    , subroomId(std::move(subroomId))
    , timestamp(std::move(timestamp))
    , language(std::move(language))
    , sourceLanguage(std::move(sourceLanguage))
{
}

std::ostream& operator<<(std::ostream& os, const ChatMsgInfo& info)
{
    os << "ChatMsgInfo{msgId=";
    flog::formatValue(os, info.msgId);
    os << ",type=";
    flog::formatValue(os, info.type);
    os << ",subType=";
    flog::formatValue(os, info.subType);
    return os << '}';
}
