// Makes the streams and decoders that participants' media receive and play
// through. The default makes the real ones; a test puts a factory of its own
// in place to record what is made and to follow the objects' lives.
#pragma once

#include "transport/media_stream.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

class AudioDecoder;
class NetworkStream;
class QObject;
class SkarnStream;
class StreamManager;
class VideoDecoder;

class UserMediaFactory {
public:
    virtual ~UserMediaFactory();

    // A media-service downstream for |info|, without room, subroom or parent.
    virtual NetworkStream* createNetworkStream(const MediaStreamInfo& info, const QByteArray& token);
    // The manager's relay downstream for |url|; null for an invalid URL.
    virtual SkarnStream* createSkarnDownstream(StreamManager* manager, const QUrl& url);
    // A decoder without parent that starts muted.
    virtual AudioDecoder* createAudioDecoder();
    virtual VideoDecoder* createVideoDecoder(const QString& sourceId, QObject* parent);

    // The factory in use; the default one until another is set.
    static UserMediaFactory* instance();
    // Puts |factory| in place (not owned); null restores the default.
    static void setInstance(UserMediaFactory* factory);
};
