// A factory for the participants' media that makes the real streams and
// decoders, records every call in order and counts the objects still alive
// (an object counts as gone once its destruction has begun, on whatever
// thread that happens). It stands in for the default while it exists.
#pragma once

#include "audio/audio_decoder.h"
#include "room/user_media_factory.h"
#include "transport/network_stream.h"
#include "transport/skarn_stream.h"
#include "video/video_decoder.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class RecordingMediaFactory : public UserMediaFactory {
public:
    enum Kind { Network, Skarn, AudioDecoderKind, VideoDecoderKind, KindCount };

    RecordingMediaFactory() { setInstance(this); }
    ~RecordingMediaFactory() override { setInstance(nullptr); }

    NetworkStream* createNetworkStream(const MediaStreamInfo& info, const QByteArray& token) override
    {
        return track(Network, "network:" + info.id, UserMediaFactory::createNetworkStream(info, token));
    }
    SkarnStream* createSkarnDownstream(StreamManager* manager, const QUrl& url) override
    {
        return track(Skarn, "skarn:" + url.toString(), UserMediaFactory::createSkarnDownstream(manager, url));
    }
    AudioDecoder* createAudioDecoder() override
    {
        return track(AudioDecoderKind, "audioDecoder", UserMediaFactory::createAudioDecoder());
    }
    VideoDecoder* createVideoDecoder(const QString& sourceId, QObject* parent) override
    {
        return track(
            VideoDecoderKind, "videoDecoder:" + sourceId, UserMediaFactory::createVideoDecoder(sourceId, parent));
    }

    QStringList calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    void clearCalls()
    {
        std::lock_guard lock(m_mutex);
        m_calls.clear();
    }
    int made(Kind kind) const { return m_made[kind].load(); }
    int alive(Kind kind) const { return (*m_alive)[kind].load(); }
    int alive() const
    {
        int sum = 0;
        for (const auto& count : *m_alive)
            sum += count.load();
        return sum;
    }

private:
    template <class T> T* track(Kind kind, const QString& call, T* object)
    {
        {
            std::lock_guard lock(m_mutex);
            m_calls.append(object ? call : call + " -> null");
        }
        if (!object)
            return object;
        ++m_made[kind];
        ++(*m_alive)[kind];
        // The counts outlive the factory: an object may end after the test has let the factory go.
        QObject::connect(object, &QObject::destroyed, [alive = m_alive, kind] { --(*alive)[kind]; });
        return object;
    }

    mutable std::mutex m_mutex;
    QStringList m_calls;
    std::array<std::atomic<int>, KindCount> m_made {};
    using Counts = std::array<std::atomic<int>, KindCount>;
    std::shared_ptr<Counts> m_alive = std::make_shared<Counts>();
};
