/*
 * Builds the real streams and decoders behind virtual methods, while one process-wide pointer
 * picks the factory that instance() returns, so a switch affects only what is created afterwards.
 */
#include "room/user_media_factory.h"

#include "audio/audio_decoder.h"
#include "room/stream_manager.h"
#include "transport/network_stream.h"
#include "transport/skarn_stream.h"
#include "video/video_decoder.h"

#include <atomic>

namespace {

UserMediaFactory& defaultFactory()
{
    static UserMediaFactory factory;
    return factory;
}

// Null means the default, which is therefore built only on the first instance() call that finds no
// replacement. The store does not wait for callers still holding the former factory.
std::atomic<UserMediaFactory*> current { nullptr };

} // namespace

UserMediaFactory::~UserMediaFactory() = default;

NetworkStream* UserMediaFactory::createNetworkStream(const MediaStreamInfo& info, const QByteArray& token)
{
    return new NetworkStream(info, token, QString(), QString());
}

SkarnStream* UserMediaFactory::createSkarnDownstream(StreamManager* manager, const QUrl& url)
{
    return manager->createSkarnDownstream(url);
}

AudioDecoder* UserMediaFactory::createAudioDecoder() { return new AudioDecoder(false); }

VideoDecoder* UserMediaFactory::createVideoDecoder(const QString& sourceId, QObject* parent)
{
    return new VideoDecoder(sourceId, parent);
}

UserMediaFactory* UserMediaFactory::instance()
{
    UserMediaFactory* factory = current.load();
    return factory ? factory : &defaultFactory();
}

void UserMediaFactory::setInstance(UserMediaFactory* factory) { current.store(factory); }
