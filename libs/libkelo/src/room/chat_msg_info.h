// The record of one chat message as the signalling connection delivers it,
// and the kinds of chat messages.
#pragma once

#include <QDateTime>
#include <QLatin1StringView>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <ostream>

namespace ChatMsgType {
Q_NAMESPACE

enum Type : int { RoomChat = 0, Transcription = 1, Direct = 2, Invisible = 3, Unknown = 4 };
Q_ENUM_NS(Type)

// Whom a direct message is addressed to; ToGroup for every other kind.
enum SubType : int { ToUser = 0, ToGroup = 1, ToRoom = 2 };
Q_ENUM_NS(SubType)

} // namespace ChatMsgType

struct ChatMsgInfo {
    ChatMsgInfo() = default;
    ChatMsgInfo(QString msgId, QString fromUserId, QString fromDisplayName, ChatMsgType::Type type, QString text,
        QString subroomId, QDateTime timestamp, QString language, QString sourceLanguage, ChatMsgType::SubType subType);

    QString msgId;
    QString fromUserId;
    QString fromDisplayName;
    ChatMsgType::Type type = ChatMsgType::Unknown;
    ChatMsgType::SubType subType = ChatMsgType::ToGroup;
    QString text;
    QString subroomId;
    // The backend's time stamp, held in local time.
    QDateTime timestamp;
    QString language;
    QString sourceLanguage;

    bool operator==(const ChatMsgInfo&) const = default;
};
Q_DECLARE_METATYPE(ChatMsgInfo)

// The one-character text that marks a chat message as invisible.
inline constexpr QChar chatInvisibleMarker { 0x0007 };

// The language code that stands for the untranslated transcription (the
// lines in the language that was spoken) wherever a translation language
// is expected.
inline constexpr QLatin1StringView transcriptionOnlyLanguageCode { "-" };

// "ChatMsgInfo{msgId=..,type=..,subType=..}"
std::ostream& operator<<(std::ostream& os, const ChatMsgInfo& info);
