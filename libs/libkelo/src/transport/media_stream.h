// One media stream that the signalling connection announced for a
// participant, the value record it is made from, the media server record of
// the server lists, and the enumerations the media code shares.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <ostream>
#include <string>

namespace StreamContent {
Q_NAMESPACE
enum Type : int { Unknown = 0, VideoFace = 1, VideoScreen = 2, Audio = 3 };
Q_ENUM_NS(Type)
} // namespace StreamContent

namespace StreamState {
Q_NAMESPACE
enum Type : int { NoStream = 0, Starting = 1, Live = 2 };
Q_ENUM_NS(Type)
} // namespace StreamState

namespace StreamDir {
Q_NAMESPACE
enum Type : int { Upstream = 0, Downstream = 1 };
Q_ENUM_NS(Type)
} // namespace StreamDir

namespace StreamQuality {
Q_NAMESPACE
enum Type : int { LowQuality = 0, MediumQuality = 1, HighQuality = 2 };
Q_ENUM_NS(Type)
} // namespace StreamQuality

// The URL scheme of streams that the relay carries.
inline constexpr const char* skarnScheme = "skarn";

// An announced stream as the signalling connection reports it.
struct MediaStreamInfo {
    QString id;
    QUrl url;
    QByteArray streamAccessKey;
    StreamContent::Type content = StreamContent::Unknown;
    StreamDir::Type dir = StreamDir::Downstream;
    uint64_t createdAt = 0;

    bool operator==(const MediaStreamInfo&) const = default;
};
Q_DECLARE_METATYPE(MediaStreamInfo)

// A media server of a room's server list. |weight| is cumulative: the sum of
// the priorities up to and including this entry over the sum of the list.
struct MediaServerInfo {
    QString url;
    uint32_t priority = 0;
    double weight = 0.0;

    bool operator==(const MediaServerInfo&) const = default;
};
Q_DECLARE_METATYPE(MediaServerInfo)

// "MediaServerInfo{url=<url>,priority=<n>,weight=<w>}", the URL masked for
// the log (maskedUrlForLog).
std::ostream& operator<<(std::ostream& os, const MediaServerInfo& info);

// What a stream's parent is when the stream belongs to it (a participant): the
// stream's log form names its owner through it.
class MediaStreamOwner {
public:
    virtual ~MediaStreamOwner() = default;
    // Writes the owner as the stream's "owner=" item shows it.
    virtual void writeOwnerText(std::ostream& os) const = 0;
};
Q_DECLARE_INTERFACE(MediaStreamOwner, "kelo.MediaStreamOwner")

class MediaStream : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QUrl url READ url CONSTANT)
    Q_PROPERTY(StreamContent::Type contentType READ contentType CONSTANT)
    Q_PROPERTY(bool isUpstream READ isUpstream CONSTANT)
    Q_PROPERTY(bool isSkarnStream READ isSkarnStream CONSTANT)

public:
    MediaStream(MediaStreamInfo&& info, QObject* parent);
    ~MediaStream() override;

    const QString& id() const { return m_info.id; }
    const QUrl& url() const { return m_info.url; }
    StreamContent::Type contentType() const { return m_info.content; }
    StreamDir::Type dir() const { return m_info.dir; }
    bool isUpstream() const { return m_info.dir == StreamDir::Upstream; }
    bool isSkarnStream() const;
    uint64_t createdAt() const { return m_info.createdAt; }
    const QByteArray& streamAccessKey() const { return m_info.streamAccessKey; }
    const MediaStreamInfo& info() const { return m_info; }

    // The owner this stream belongs to: its parent when that is a
    // MediaStreamOwner (a participant), else null.
    MediaStreamOwner* owner() const;

    // Stores a different key and announces it; the same key changes nothing.
    void setStreamAccessKey(const QByteArray& key);

signals:
    void streamAccessKeyChanged(QByteArray sak);

private:
    MediaStreamInfo m_info;
};

// "MediaStream{id=..,createdAt=..,url=..,content=..,dir=..,owner=User[..]}",
// "MediaStream{nullptr}" for no stream. The URL is masked for the log
// (maskedUrlForLog); the access key is never printed.
std::ostream& operator<<(std::ostream& os, const MediaStream* stream);
std::string toText(const MediaStream* stream);
