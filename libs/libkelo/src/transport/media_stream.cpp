/*
 * Implements the stream record and the text forms it takes in the log. The constructor, the
 * destructor and the key setter log the stream through toText, which uses the stream operator,
 * which in turn asks the parent to write itself as owner.
 */
#include "transport/media_stream.h"

#include "flog.h"
#include "shell/sensitive_url_query_keys.h"

std::ostream& operator<<(std::ostream& os, const MediaServerInfo& info)
{
    // The server's URL may carry credentials (a user-information password, a token).
    os << "MediaServerInfo{url=";
    flog::formatValue(os, info.url.isEmpty() ? info.url : maskedUrlForLog(info.url));
    return os << ",priority=" << info.priority << ",weight=" << info.weight << '}';
}

MediaStream::MediaStream(MediaStreamInfo&& info, QObject* parent)
    : QObject(parent)
    , m_info(std::move(info))
{
    FLOG_DEBUG << "media stream created" << flog::makeField("obj", toText(this));
}

// When the parent's QObject destructor deletes the stream, the cast in owner() no longer finds the
// interface, so this line shows the owner as "User[nullptr]".
MediaStream::~MediaStream() { FLOG_DEBUG << "media stream destroyed" << flog::makeField("obj", toText(this)); }

bool MediaStream::isSkarnStream() const { return m_info.url.scheme() == QLatin1String(skarnScheme); }

// The cast succeeds only for a parent whose class lists the interface in Q_INTERFACES; inheriting
// MediaStreamOwner alone yields null.
MediaStreamOwner* MediaStream::owner() const { return qobject_cast<MediaStreamOwner*>(parent()); }

void MediaStream::setStreamAccessKey(const QByteArray& key)
{
    if (key == m_info.streamAccessKey)
        return;
    m_info.streamAccessKey = key;
    FLOG_DEBUG << "media stream access key changed" << flog::makeField("obj", toText(this));
    emit streamAccessKeyChanged(m_info.streamAccessKey);
}

std::ostream& operator<<(std::ostream& os, const MediaStream* stream)
{
    if (!stream)
        return os << "MediaStream{nullptr}";
    os << "MediaStream{id=";
    flog::formatValue(os, stream->id());
    os << ",createdAt=" << stream->createdAt() << ",url=";
    flog::formatValue(os, maskedUrlForLog(stream->url()));
    os << ",content=";
    flog::formatValue(os, stream->contentType());
    os << ",dir=";
    flog::formatValue(os, stream->dir());
    os << ",owner=";
    if (const MediaStreamOwner* owner = stream->owner())
        owner->writeOwnerText(os);
    else
        os << "User[nullptr]"; // a participant's log form for none
    return os << '}';
}

std::string toText(const MediaStream* stream)
{
    auto os = flog::makeStream();
    os << stream;
    return std::move(os).str();
}
