/*
 * Turns video frames and audio blocks into a live stream by queueing both on one encoding thread,
 * and decides when that thread runs. Changes of the active flag or either source meet in one
 * queued evaluation, which starts or stops the stream. Choosing a provider sets the ingest
 * address, for Twitch only after a network request, and a start due meanwhile is held back until
 * that request ends. The thread reports back through queued signals, and m_streaming tells the
 * handlers whether a report concerns a running stream or the end of one already stopped.
 */
#include "stagecapture/rtmp_streamer.h"

#include "audio/audio_data.h"
#include "flog.h"
#include "stagecapture/capture_audio_input.h"
#include "stagecapture/capture_time.h"
#include "stagecapture/live_secrets.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <atomic>
#include <cmath>
#include <mutex>

namespace {

constexpr int streamingSampleRate = 48000;
constexpr int streamingChannels = stagecapture::captureChannels;
// Bounds both the timestamp and the interval window; at 30 frames a second 120 entries cover about
// four seconds.
constexpr int keptFrameEntries = 120;
constexpr int statsPeriodMs = 5001;
// An ingest list is a few kilobytes; anything this large is not one.
constexpr qint64 maxIngestListBytes = 1024 * 1024;
constexpr auto ingestTimeout = std::chrono::milliseconds(5000);

// YouTube's endpoint alternation, shared by every streamer of the process.
std::atomic<int> endpointIndex { 0 };

// The mutex guards both overrides, because they belong to the process and not to one streamer. An
// empty URL or a zero timeout means that no override is set.
struct IngestTestSettings {
    std::mutex mutex;
    QUrl twitchService;
    std::chrono::milliseconds timeout { 0 };
};

IngestTestSettings& ingestTestSettings()
{
    // Built on first use, so no QUrl has to be constructed during static initialization.
    static IngestTestSettings settings;
    return settings;
}

QUrl twitchService()
{
    IngestTestSettings& settings = ingestTestSettings();
    std::lock_guard lock(settings.mutex);
    // The URL is returned by value, so the caller's copy stays valid after the lock is released.
    return settings.twitchService.isEmpty() ? QUrl(QString::fromLatin1(CORVANE_TWITCH_INGEST_SERVICE))
                                            : settings.twitchService;
}

std::chrono::milliseconds twitchTimeout()
{
    IngestTestSettings& settings = ingestTestSettings();
    std::lock_guard lock(settings.mutex);
    return settings.timeout.count() > 0 ? settings.timeout : ingestTimeout;
}

} // namespace

// None of the five addresses built here ends in a slash or carries the key; streamingUrl() adds
// both when a stream starts.
QString RTMPStreamer::youTubePrimaryUrl()
{
    return QStringLiteral("rtmps://%1/live2").arg(QString::fromLatin1(CORVANE_YOUTUBE_INGEST_PRIMARY));
}
QString RTMPStreamer::youTubeBackupUrl()
{
    return QStringLiteral("rtmps://%1/live2").arg(QString::fromLatin1(CORVANE_YOUTUBE_INGEST_BACKUP));
}
QString RTMPStreamer::twitchFallbackUrl()
{
    return QStringLiteral("rtmps://%1:443/app").arg(QString::fromLatin1(CORVANE_TWITCH_INGEST_FALLBACK));
}
QString RTMPStreamer::facebookUrl()
{
    return QStringLiteral("rtmps://%1:443/rtmp").arg(QString::fromLatin1(CORVANE_FACEBOOK_INGEST));
}
QString RTMPStreamer::localhostUrl() { return QStringLiteral("rtmp://localhost:1935/live"); }

void RTMPStreamer::setTwitchIngestServiceForTesting(const QUrl& service)
{
    IngestTestSettings& settings = ingestTestSettings();
    std::lock_guard lock(settings.mutex);
    settings.twitchService = service;
}

void RTMPStreamer::setIngestTimeoutForTesting(std::chrono::milliseconds timeout)
{
    IngestTestSettings& settings = ingestTestSettings();
    std::lock_guard lock(settings.mutex);
    settings.timeout = timeout;
}

void RTMPStreamer::resetEndpointIndexForTesting() { endpointIndex = 0; }

RTMPStreamer::RTMPStreamer(QObject* parent)
    : VideoFrameSink(parent)
    , m_thread(new EncodingThread(this))
{
    // Queued delivery runs the three handlers from the streamer's own event loop, so a report
    // cannot re-enter startStreaming() or stopStreaming() while either is still calling into the
    // thread.
    connect(m_thread, &EncodingThread::error, this, &RTMPStreamer::handleStreamingError, Qt::QueuedConnection);
    connect(m_thread, &EncodingThread::frameProcessed, this, &RTMPStreamer::handleFrameProcessed,
        Qt::QueuedConnection);
    connect(m_thread, &EncodingThread::encodingStopped, this, &RTMPStreamer::handleStreamingStopped,
        Qt::QueuedConnection);
    // QML sets properties in no particular order: the start or stop is
    // decided once they have all been set in this pass of the event loop.
    connect(this, &RTMPStreamer::audioSourceChanged, this, &RTMPStreamer::scheduleEvaluation);
    connect(this, &RTMPStreamer::activeChanged, this, &RTMPStreamer::scheduleEvaluation);
    connect(this, &VideoFrameSink::videoSourceChanged, this, &RTMPStreamer::scheduleEvaluation);
    m_ingestTimer.setSingleShot(true);
    // Gives up on a silent ingest service. A reply that finished in time has already cleared
    // m_ingestReply and stopped the timer, so the check covers a timeout that was already due.
    connect(&m_ingestTimer, &QTimer::timeout, this, [this] {
        if (!m_ingestReply)
            return;
        FLOG_ERROR << "failed to fetch Twitch ingest endpoints:" << flog::makeField("obj", this)
                   << flog::makeField("error", "the ingest service did not answer in time");
        QNetworkReply* reply = m_ingestReply;
        // Cleared and disconnected before abort(), because abort() itself emits finished() and
        // would otherwise run the reply's handler and end the request twice.
        m_ingestReply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        // The empty address stands for failure and selects the fallback.
        finishTwitchIngestRequest({});
    });
}

RTMPStreamer::~RTMPStreamer()
{
    // The stream is stopped while the thread object still exists; stopStreaming() does nothing if
    // no stream runs.
    stopStreaming();
    if (m_ingestReply) {
        // Disconnecting first keeps abort() from calling the finished handler on an object being
        // destroyed.
        m_ingestReply->disconnect(this);
        m_ingestReply->abort();
        m_ingestReply->deleteLater();
    }
    delete m_thread;
    withdrawKey();
}

// ---------------------------------------------------------------------------
// properties

void RTMPStreamer::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
}

void RTMPStreamer::setAudioSource(AudioSource* source)
{
    // A source destroyed mid-stream leaves the picture going on without
    // sound: that change starts and stops nothing.
    if (stagecapture::switchAudioSource(
            this, m_audioSource, source, [this](const AudioData& block) { onAudioData(block); },
            [this] {
                // scheduleEvaluation() is connected directly and sees the flag during the emit, so
                // listeners still learn of the change but no evaluation is queued. The flag must
                // be cleared right after, or later changes would be ignored too.
                m_ignoreSourceChange = true;
                emit audioSourceChanged();
                m_ignoreSourceChange = false;
            }))
        emit audioSourceChanged();
}

void RTMPStreamer::setVideoFrameRate(int rate)
{
    // The encoder received the rate when it was initialized, and the statistics and failure limit
    // are computed from m_frameRate, so the value must stay fixed for the length of a stream.
    if (m_streaming) {
        FLOG_ERROR << "video framerate cannot change because stream is live" << flog::makeField("obj", this)
                   << flog::makeField("frameRate", m_frameRate);
        return;
    }
    if (rate == m_frameRate)
        return;
    m_frameRate = rate;
    emit videoFrameRateChanged();
}

void RTMPStreamer::setVideoFrameSize(QSize size)
{
    if (m_streaming) {
        FLOG_ERROR << "video frame size cannot change because streaming is live" << flog::makeField("obj", this)
                   << flog::makeField("frameSize", m_frameSize);
        return;
    }
    if (size == m_frameSize)
        return;
    m_frameSize = size;
    emit videoFrameSizeChanged();
}

void RTMPStreamer::setStreamKey(const QString& key)
{
    if (key == m_streamKey)
        return;
    m_streamKey = key;
    emit streamKeyChanged();
}

void RTMPStreamer::setCustomUrl(const QString& url)
{
    if (url == m_customUrl)
        return;
    m_customUrl = url;
    // The custom address is kept under every provider but becomes rtmpUrl only while Custom is
    // selected; setProvider() picks it up later otherwise.
    if (m_provider == Custom)
        setRtmpUrl(url);
    emit customUrlChanged();
}

void RTMPStreamer::setRtmpUrl(const QString& url)
{
    if (url == m_rtmpUrl)
        return;
    m_rtmpUrl = url;
    emit rtmpUrlChanged();
}

// Sets the ingest address for the new provider before providerChanged is emitted. Twitch is the
// exception: rtmpUrl keeps its previous value until the request ends. A running stream is left
// alone, since no evaluation is scheduled unless a start was waiting.
void RTMPStreamer::setProvider(StreamingProvider provider)
{
    if (provider == m_provider)
        return;
    m_provider = provider;
    // An ingest list still on its way belongs to the provider left.
    if (m_ingestReply) {
        QNetworkReply* reply = m_ingestReply;
        // This must happen before the switch, where choosing Twitch stores a new reply in the same
        // member.
        m_ingestReply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        m_ingestTimer.stop();
    }
    switch (provider) {
    case YouTube:
        setRtmpUrl(fetchYouTubeIngestUrl());
        break;
    case Twitch:
        startTwitchIngestRequest();
        break;
    case Facebook:
        setRtmpUrl(facebookUrl());
        break;
    case Localhost:
        setRtmpUrl(localhostUrl());
        break;
    case Custom:
        setRtmpUrl(m_customUrl);
        break;
    }
    emit providerChanged();
    // A start that waited for the list now waits no longer.
    if (m_startPending && !m_ingestReply) {
        m_startPending = false;
        scheduleEvaluation();
    }
}

QString RTMPStreamer::fetchYouTubeIngestUrl()
{
    const QStringList endpoints { youTubePrimaryUrl(), youTubeBackupUrl() };
    // fetch_add returns the value before the increment, so selections get index 0, 1, 0 and so on.
    // The index advances when YouTube is selected, not when a stream starts, so restarting with
    // the same provider keeps its endpoint.
    const int index = endpointIndex.fetch_add(1) % int(endpoints.size());
    FLOG_INFO << "selected YouTube ingest URL:" << flog::makeField("obj", this)
              << flog::makeField("url", endpoints[index]) << flog::makeField("endpoint index:", index);
    return endpoints[index];
}

// ---------------------------------------------------------------------------
// the Twitch ingest list

void RTMPStreamer::startTwitchIngestRequest()
{
    // Created at the first Twitch request and reused afterwards; as a child of the streamer it is
    // deleted with it.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QUrl url = twitchService();
    // Replaces any path the service URL already has, so only its origin matters.
    url.setPath(QStringLiteral("/ingests"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("corvane-RTMP-Client/1.0"));
    // A redirect is no answer: the list comes from the service itself.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_network->get(request);
    m_ingestReply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        // Stops an oversized answer while it is still arriving, at the first progress report above
        // 1048576 bytes, instead of buffering it to the end. The comparison with m_ingestReply
        // ignores a reply that has been given up.
        if (received <= maxIngestListBytes || reply != m_ingestReply)
            return;
        FLOG_WARNING << "failed to parse Twitch ingest response JSON" << flog::makeField("obj", this)
                     << flog::makeField("bytes", received);
        m_ingestReply = nullptr;
        m_ingestTimer.stop();
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        finishTwitchIngestRequest({});
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (reply != m_ingestReply)
            return;
        m_ingestReply = nullptr;
        m_ingestTimer.stop();
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A redirect that is not followed ends without a network error, so the status has to be
        // checked as well; a 302 lands here and leads to the fallback.
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            FLOG_ERROR << "failed to fetch Twitch ingest endpoints:" << flog::makeField("obj", this)
                       << flog::makeField("error",
                              reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                                       : QStringLiteral("HTTP status %1").arg(status));
            finishTwitchIngestRequest({});
            return;
        }
        const QByteArray body = reply->readAll();
        // The size is checked again because it is the complete body that counts here, whatever the
        // progress reports said.
        finishTwitchIngestRequest(body.size() > maxIngestListBytes ? QString() : parseTwitchIngests(body));
    });
    m_ingestTimer.start(twitchTimeout());
}

// Returns the chosen address without the key placeholder, or an empty string when the body is not
// usable. Array entries of the wrong type become empty strings through toObject() and toString()
// and are skipped like any other unsuitable entry.
QString RTMPStreamer::parseTwitchIngests(const QByteArray& body) const
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        FLOG_WARNING << "failed to parse Twitch ingest response JSON" << flog::makeField("obj", this);
        return {};
    }
    const QJsonObject root = document.object();
    if (!root.value(QStringLiteral("ingests")).isArray()) {
        FLOG_WARNING << "invalid Twitch ingest response format - missing ingests array" << flog::makeField("obj", this);
        return {};
    }
    QStringList urls;
    for (const QJsonValue& entry : root.value(QStringLiteral("ingests")).toArray()) {
        const QString ingest = entry.toObject().value(QStringLiteral("url_template_secure")).toString();
        // Only secure addresses: the stream key must not go out in clear.
        if (!ingest.contains(QStringLiteral("{stream_key}"))
            || !ingest.startsWith(QStringLiteral("rtmps://"), Qt::CaseInsensitive))
            continue;
        QString url = ingest;
        // A template ending in "app/{stream_key}" becomes "app/", and streamingUrl() later appends
        // the key after that slash.
        url.remove(QStringLiteral("{stream_key}"));
        urls.append(url);
    }
    if (urls.isEmpty()) {
        FLOG_WARNING << "no valid Twitch ingest URLs found in response" << flog::makeField("obj", this);
        return {};
    }
    QString chosen;
    // The index counts accepted addresses, not entries of the answer: if the first of three
    // entries is not secure, urls[1] is the third entry.
    if (urls.size() >= 2) {
        FLOG_INFO << "using secondary ingest server (index 1)RTMPS" << flog::makeField("obj", this);
        chosen = urls[1];
    } else {
        FLOG_INFO << "using primary ingest server (index 0)RTMPS" << flog::makeField("obj", this);
        chosen = urls[0];
    }
    FLOG_INFO << "successfully fetched Twitch ingest URL:" << flog::makeField("obj", this)
              << flog::makeField("url", chosen);
    return chosen;
}

// Common end of the request for success and failure. Callers must clear m_ingestReply first, or
// the evaluation scheduled here would find a request still running and wait again.
void RTMPStreamer::finishTwitchIngestRequest(const QString& url)
{
    if (m_provider != Twitch)
        return;
    if (url.isEmpty()) {
        FLOG_WARNING << "failed to fetch Twitch ingest endpoints, using fallback" << flog::makeField("obj", this);
        setRtmpUrl(twitchFallbackUrl());
    } else {
        setRtmpUrl(url);
    }
    if (m_startPending) {
        m_startPending = false;
        // Goes through an evaluation instead of starting directly, because the active flag or a
        // source may have changed during the wait.
        scheduleEvaluation();
    }
}

// ---------------------------------------------------------------------------
// start and stop

void RTMPStreamer::scheduleEvaluation()
{
    if (m_evaluationPending || m_ignoreSourceChange)
        return;
    m_evaluationPending = true;
    QMetaObject::invokeMethod(this, &RTMPStreamer::evaluate, Qt::QueuedConnection);
}

void RTMPStreamer::evaluate()
{
    // Cleared before anything else, so a change made by a slot during the start or stop below
    // queues a fresh evaluation.
    m_evaluationPending = false;
    if (m_audioSource && videoSource() && m_active) {
        // Replacing a source during a stream therefore does not restart it.
        if (m_streaming)
            return;
        if (m_ingestReply) {
            // The ingest address is not known yet: start once it is.
            m_startPending = true;
            return;
        }
        startStreaming();
    } else {
        // Forgets a start that was waiting for the ingest list, so the list's arrival no longer
        // triggers one.
        m_startPending = false;
        stopStreaming();
    }
}

// Joins address and key with exactly one slash between them: "live" and "live/" with the key "abc"
// both give "live/abc". Without a key the address is used as it is, except that Localhost gets a
// trailing slash.
QString RTMPStreamer::streamingUrl() const
{
    if (m_streamKey.isEmpty())
        return m_provider == Localhost ? m_rtmpUrl + QLatin1Char('/') : m_rtmpUrl;
    if (m_provider == Custom && m_customUrl.contains(QLatin1Char('/')) && m_customUrl.endsWith(QLatin1Char('/')))
        return m_rtmpUrl + m_streamKey;
    // An ingest address that already ends in a slash (Twitch's templates do)
    // takes the key directly.
    if (m_rtmpUrl.endsWith(QLatin1Char('/')))
        return m_rtmpUrl + m_streamKey;
    return m_rtmpUrl + QLatin1Char('/') + m_streamKey;
}

void RTMPStreamer::startStreaming()
{
    if (!m_active) {
        FLOG_ERROR << "cannot start streaming because active is false" << flog::makeField("obj", this);
        return;
    }
    if (m_streaming) {
        FLOG_ERROR << "cannot start streaming because it is already running" << flog::makeField("obj", this);
        return;
    }
    if (!m_audioSource) {
        FLOG_ERROR << "cannot start streaming - audio device manager not available" << flog::makeField("obj", this);
        emit error(QStringLiteral("Audio device manager not initialized"));
        return;
    }
    if (!videoSource()) {
        FLOG_ERROR << "cannot start streaming - video source not available" << flog::makeField("obj", this);
        emit error(QStringLiteral("Video source not initialized"));
        return;
    }
    QString problem;
    // Localhost and Custom may stream without a key, since a custom address can already be
    // complete.
    if (m_streamKey.isEmpty() && (m_provider == YouTube || m_provider == Twitch || m_provider == Facebook))
        problem = QStringLiteral("stream key is required for selected platform.");
    else if (m_provider == Custom && m_customUrl.isEmpty())
        problem = QStringLiteral("custom URL is empty");
    if (!problem.isEmpty()) {
        FLOG_ERROR << problem.toStdString() << flog::makeField("obj", this);
        emit error(problem);
        return;
    }
    // Reports of an earlier stream still queued belong to that stream.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);

    m_lastByteCount = 0;
    m_lastFrameCount = 0;
    m_lastStatsTime = 0;
    m_failedFrames = 0;
    m_framesReceived = 0;
    if (m_frameDropCount != 0) {
        m_frameDropCount = 0;
        emit frameDropCountChanged();
    }
    m_frameJitter = 0;
    m_lastFrameTimestamp = 0;
    m_frameTimestamps.clear();
    m_frameIntervals.clear();
    // Whole milliseconds: a rate of 30 gives 33. A rate of zero or less gives 0 instead of
    // dividing by zero.
    m_expectedFrameIntervalMs = m_frameRate > 0 ? 1000 / m_frameRate : 0;

    if (!initializeStreamingThread()) {
        FLOG_ERROR << "failed to initialize encoder" << flog::makeField("obj", this);
        emit error(QStringLiteral("failed to initialize encoder"));
        emit showInitializationErrorMessage();
        return;
    }
    // Set only once the thread is initialized; until then incoming frames and audio blocks are
    // dropped.
    m_streaming = true;
    emit streamingStateChanged(QMediaRecorder::RecordingState);
    emit statusMessage(QStringLiteral("streaming started"));
    FLOG_INFO << "streaming started" << flog::makeField("obj", this);
    m_streamClock.start();
    m_statsClock.start();
}

bool RTMPStreamer::initializeStreamingThread()
{
    FLOG_INFO << "initializing streaming thread" << flog::makeField("obj", this);
    const QString url = streamingUrl();
    const bool secure = url.startsWith(QStringLiteral("rtmps://"), Qt::CaseInsensitive);
    FLOG_INFO << (secure ? "using RTMPS connection" : "using RTMP connection") << flog::makeField("obj", this);
    // Masked from every log line from now on, FFmpeg's own included.
    withdrawKey();
    // Kept as a separate copy because setStreamKey() may change m_streamKey during the stream, and
    // the withdrawal has to name the key that was registered.
    m_registeredKey = m_streamKey.toStdString();
    stagecapture::registerLiveSecret(m_registeredKey);
    const bool initialized = m_thread->initialize(url, true, m_frameSize.width(), m_frameSize.height(), m_frameRate,
        streamingSampleRate, streamingChannels, QString());
    // Without a stream no later stopStreaming() would withdraw the key, as it returns early when
    // m_streaming is false.
    if (!initialized)
        withdrawKey();
    return initialized;
}

// May be called at any time: the empty string marks that nothing is registered, so a second call
// does nothing.
void RTMPStreamer::withdrawKey()
{
    if (m_registeredKey.empty())
        return;
    stagecapture::withdrawLiveSecret(m_registeredKey);
    m_registeredKey.clear();
}

void RTMPStreamer::stopStreaming()
{
    if (!m_streaming)
        return;
    emit statusMessage(QStringLiteral("stopping stream"));
    FLOG_INFO << "stopping stream" << flog::makeField("obj", this);
    // The key is withdrawn only after this call, so that what is logged during the stop is still
    // masked. An encodingStopped report handled later finds m_streaming false and counts as an
    // expected stop.
    m_thread->stop(true);
    m_streaming = false;
    withdrawKey();
    emit streamingStateChanged(QMediaRecorder::StoppedState);
}

// ---------------------------------------------------------------------------
// frames and sound

void RTMPStreamer::onVideoFrameReceived(QVideoFrame frame)
{
    if (!m_streaming)
        return;
    const int64_t timestamp = frame.startTime();
    // Counted before the frame is queued, so the drop count derived from it measures what the
    // source delivered and not what the encoder managed.
    ++m_framesReceived;
    m_frameTimestamps.append(timestamp);
    if (m_frameTimestamps.size() > keptFrameEntries)
        m_frameTimestamps.removeFirst();
    processFrameInterval(timestamp);

    MediaFrame item;
    item.videoFrame = frame;
    item.timestamp = timestamp;
    m_thread->enqueueMediaFrame(item);

    // The statistics are driven by arriving frames and have no timer of their own; while no frame
    // comes in, no figures are sent.
    if (m_statsClock.elapsed() >= statsPeriodMs) {
        updateNetworkStats();
        updateFrameStabilityStats();
        m_statsClock.restart();
    }
}

void RTMPStreamer::processFrameInterval(int64_t timestamp)
{
    // Zero means that there is no previous frame, so the first frame of a stream only records its
    // timestamp.
    if (m_lastFrameTimestamp > 0) {
        const int interval = int(timestamp - m_lastFrameTimestamp);
        m_frameIntervals.append(interval);
        if (m_frameIntervals.size() > keptFrameEntries)
            m_frameIntervals.removeFirst();
        // At 30 frames a second the expected interval is 33, so the warning starts at 67.
        if (interval > 2 * m_expectedFrameIntervalMs) {
            FLOG_WARNING << "source frame delay detected:" << flog::makeField("obj", this)
                         << flog::makeField("frameInterval", interval)
                         << flog::makeField("expectedFrameIntervalMs", m_expectedFrameIntervalMs);
        }
    }
    m_lastFrameTimestamp = timestamp;
}

void RTMPStreamer::onAudioData(const AudioData& block)
{
    if (!m_streaming)
        return;
    MediaFrame item;
    item.isAudio = 1;
    // Audio is stamped with the capture clock when the block arrives, whereas a video frame brings
    // its own start time.
    item.timestamp = stagecapture::captureTimeMs();
    item.audioSamples = AudioData::convertChannels(block, streamingChannels);
    m_thread->enqueueMediaFrame(item);
}

// ---------------------------------------------------------------------------
// statistics

void RTMPStreamer::updateNetworkStats()
{
    if (!m_streaming)
        return;
    const int now = int(m_streamClock.elapsed());
    const int elapsed = now - m_lastStatsTime;
    // Prevents a division by zero when two calls fall within the same millisecond.
    if (elapsed <= 0)
        return;
    const int64_t bytes = m_thread->bytesWritten();
    // Bytes times 8000 over milliseconds gives bits per second: 1250000 bytes in 5000 ms make
    // 2000000. Both figures cover only the time since the previous call.
    const int bitrate = int((bytes - m_lastByteCount) * 8000 / elapsed);
    const int frames = m_thread->videoFrameCount();
    const double fps = (frames - m_lastFrameCount) * 1000.0 / elapsed;
    m_lastByteCount = bytes;
    m_lastFrameCount = frames;
    m_lastStatsTime = now;
    FLOG_INFO << "network stats:" << flog::makeField("obj", this) << flog::makeField("currentBitrate", bitrate)
              << flog::makeField("currentFps", fps);
    // At a rate of 30 the warning begins below 24 frames a second.
    if (fps < 0.8 * m_frameRate) {
        FLOG_WARNING << "encoder framerate dropping:" << flog::makeField("obj", this)
                     << flog::makeField("currentFps", fps) << flog::makeField("frameRate", m_frameRate);
    }
    emit networkStats(bitrate, fps);
}

// For 30, 33 and 36 the mean is 33 and the squares add up to 18; 18 / 3 is 6, whose root 2.45 is
// cut to 2.
int RTMPStreamer::jitterOf(const QList<int>& intervals)
{
    if (intervals.size() < 2)
        return 0;
    double sum = 0;
    for (int interval : intervals)
        sum += interval;
    const double mean = sum / double(intervals.size());
    double squares = 0;
    for (int interval : intervals)
        squares += (interval - mean) * (interval - mean);
    return int(std::sqrt(squares / double(intervals.size())));
}

void RTMPStreamer::updateFrameStabilityStats()
{
    if (!m_streaming || m_frameTimestamps.size() < 2)
        return;
    const int64_t span = m_frameTimestamps.last() - m_frameTimestamps.first();
    if (span <= 0)
        return;
    // A number of timestamps encloses one interval fewer: 31 of them spanning 1000 give 30 frames
    // a second.
    const double sourceFrameRate = double(m_frameTimestamps.size() - 1) * 1000.0 / double(span);
    if (m_frameIntervals.size() >= 2) {
        m_frameJitter = jitterOf(m_frameIntervals);
        emit frameJitterChanged();
    }
    // Frames due since the start minus frames received: after 10000 ms at 30, 300 are due, and 290
    // received leave 10.
    const int deficit = int(double(m_streamClock.elapsed()) * m_frameRate / 1000.0) - m_framesReceived;
    // The published count only grows within a stream; if the source catches up and the deficit
    // falls from 10 to 4, it stays at 10.
    if (deficit > m_frameDropCount) {
        m_frameDropCount = deficit;
        emit frameDropCountChanged();
    }
    const int queued = m_thread->queueSize();
    FLOG_INFO << "frame stats:" << flog::makeField("obj", this) << flog::makeField("sourceFrameRate", sourceFrameRate)
              << flog::makeField("frameJitterMs", m_frameJitter) << flog::makeField("queuedFrames", queued)
              << flog::makeField("frameDropCount", m_frameDropCount);
    if (sourceFrameRate < 0.8 * m_frameRate) {
        FLOG_WARNING << "source framerate dropping:" << flog::makeField("obj", this)
                     << flog::makeField("sourceFrameRate", sourceFrameRate) << flog::makeField("frameRate", m_frameRate);
    }
    emit frameStats(sourceFrameRate, m_frameJitter, queued, m_frameDropCount);
}

// ---------------------------------------------------------------------------
// reports of the encoding thread

void RTMPStreamer::handleFrameProcessed(bool success)
{
    if (!m_streaming)
        return;
    if (success) {
        m_failedFrames = 0;
        return;
    }
    ++m_failedFrames;
    if (m_failedFrames < 3 * m_frameRate)
        return;
    m_failedFrames = 0;
    FLOG_ERROR << "streaming connection failed after multiple write failures" << flog::makeField("obj", this);
    // Clears m_streaming, so failure reports still in the queue return at once and the message is
    // shown only once.
    stopStreaming();
    emit showFrameProcessErrorMessage();
}

void RTMPStreamer::handleStreamingError(QString message)
{
    FLOG_ERROR << "streaming thread error" << flog::makeField("obj", this)
               << flog::makeField("message.toStdString()", message.toStdString());
    emit error(message);
    // The thread reports an error only when its encoder did not open (the
    // server refused the connection or its certificate): the stream never began.
    emit showInitializationErrorMessage();
    // Once this has run, an encodingStopped report that follows is taken as an ordinary stop and
    // shows no second message.
    stopStreaming();
}

void RTMPStreamer::handleStreamingStopped()
{
    FLOG_INFO << "streaming thread stopped" << flog::makeField("obj", this);
    // Still streaming here means that nobody asked for the stop, so the thread ended by itself and
    // the work of stopStreaming() is done in this branch.
    if (m_streaming) {
        m_streaming = false;
        m_thread->stop(true);
        withdrawKey();
        // Encoded frames show that the stream had been running and broke off; without any, it is
        // reported as a failure to process frames.
        if (m_thread->encodedVideoFrames() > 0)
            emit showUnexpectedStopMessage();
        else
            emit showFrameProcessErrorMessage();
        emit streamingStateChanged(QMediaRecorder::StoppedState);
        emit statusMessage(QStringLiteral("stream stopped unexpectedly"));
    } else {
        emit statusMessage(QStringLiteral("stream stopped"));
    }
    FLOG_INFO << "stream stopped and resources cleaned up" << flog::makeField("obj", this);
}
