#include "stagecapture/local_recorder.h"

#include "audio/audio_data.h"
#include "flog.h"
#include "stagecapture/capture_audio_input.h"
#include "stagecapture/capture_time.h"
#include "stagecapture/media_encoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace {

constexpr int recordingSampleRate = 48000;
constexpr int recordingChannels = stagecapture::captureChannels;

} // namespace

LocalRecorder::LocalRecorder(QObject* parent)
    : VideoFrameSink(parent)
    , m_thread(new EncodingThread(this))
{
    connect(m_thread, &EncodingThread::error, this, &LocalRecorder::handleEncodingError, Qt::QueuedConnection);
    connect(m_thread, &EncodingThread::frameProcessed, this, &LocalRecorder::handleFrameProcessed,
        Qt::QueuedConnection);
    connect(m_thread, &EncodingThread::encodingStopped, this, &LocalRecorder::handleEncodingStopped,
        Qt::QueuedConnection);
    stagecapture::logAvailableCodecs();
}

LocalRecorder::~LocalRecorder()
{
    FLOG_DEBUG << "local recorder destroyed" << flog::makeField("obj", this);
    // The thread is a child: deleting it stops the run and waits for it.
    m_recording = false;
    delete m_thread;
}

void LocalRecorder::printAvailableCodecs() { stagecapture::logAvailableCodecs(); }

void LocalRecorder::setVideoFrameRate(int rate)
{
    if (m_recording) {
        FLOG_ERROR << "video framerate cannot change because recording is active" << flog::makeField("obj", this)
                   << flog::makeField("frameRate", m_frameRate);
        return;
    }
    if (rate == m_frameRate)
        return;
    m_frameRate = rate;
    emit videoFrameRateChanged();
}

void LocalRecorder::setVideoFrameSize(QSize size)
{
    if (m_recording) {
        FLOG_ERROR << "video frame size cannot change because recording is active" << flog::makeField("obj", this)
                   << flog::makeField("frameSize", m_frameSize);
        return;
    }
    if (size == m_frameSize)
        return;
    m_frameSize = size;
    emit videoFrameSizeChanged();
}

void LocalRecorder::setAudioSource(AudioSource* source)
{
    // A source destroyed mid-recording leaves the picture going on without
    // sound; the next start needs a source again.
    if (stagecapture::switchAudioSource(
            this, m_audioSource, source, [this](const AudioData& block) { onAudioData(block); },
            [this] { emit audioSourceChanged(); }))
        emit audioSourceChanged();
}

void LocalRecorder::setRecordingTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit recordingTitleChanged(title);
}

QString LocalRecorder::actualLocation() const
{
    return m_actualLocation.isEmpty() ? QString() : QUrl::fromLocalFile(m_actualLocation).toString();
}

QString LocalRecorder::generateVideoFilePath(const QString& path) const
{
    const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    const QString folder = path.isEmpty() ? movies : QDir(movies).filePath(path);
    if (QDir(folder).exists())
        return folder;
    if (QDir().mkpath(folder)) {
        FLOG_DEBUG << "created recording directory" << flog::makeField("obj", this) << flog::makeField("path", folder);
        return folder;
    }
    FLOG_ERROR << "failed to create recording directory" << flog::makeField("obj", this)
               << flog::makeField("path", folder);
    QDir().mkpath(movies);
    return movies;
}

void LocalRecorder::startRecording(const QString& path, const QString& baseFilename)
{
    if (m_recording) {
        FLOG_ERROR << "cannot start recording because it is already ongoing" << flog::makeField("obj", this);
        return;
    }
    if (!m_audioSource || !videoSource()) {
        FLOG_ERROR << "cannot start recording because audio source or video source is missing"
                   << flog::makeField("obj", this) << flog::makeField("audioSource", m_audioSource != nullptr)
                   << flog::makeField("videoSource", videoSource() != nullptr);
        return;
    }
    // Reports of an earlier run still queued belong to that run.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    const QString folder = generateVideoFilePath(path);
    const QDateTime when = m_clock ? m_clock() : QDateTime::currentDateTime();
    const QString fileName = when.toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss")) + QLatin1Char('_') + baseFilename;
    const QString output = QDir(folder).filePath(fileName);
    if (output != m_actualLocation) {
        m_actualLocation = output;
        emit actualLocationChanged(output);
    }
    if (m_thread->initialize(m_actualLocation, false, m_frameSize.width(), m_frameSize.height(), m_frameRate,
            recordingSampleRate, recordingChannels, m_title)) {
        m_recording = true;
        emit recorderStateChanged(QMediaRecorder::RecordingState);
        return;
    }
    FLOG_ERROR << "failed to initialize encoder" << flog::makeField("obj", this)
               << flog::makeField("_actualLocation", m_actualLocation)
               << flog::makeField("width", m_frameSize.width()) << flog::makeField("height", m_frameSize.height())
               << flog::makeField("frameRate", m_frameRate) << flog::makeField("audioSampleRate", recordingSampleRate)
               << flog::makeField("audioChannelCount", recordingChannels);
    emit error(QStringLiteral("failed to initialize encoder"));
    emit showInitializationErrorMessage();
}

void LocalRecorder::stopRecording()
{
    if (!m_recording)
        return;
    m_recording = false;
    // Returns once the encoder has written and closed the file; the thread's
    // stop report announces the stopped state.
    m_thread->stop(true);
}

void LocalRecorder::onVideoFrameReceived(QVideoFrame frame)
{
    if (!m_recording)
        return;
    MediaFrame item;
    item.videoFrame = frame;
    item.timestamp = frame.startTime();
    m_thread->enqueueMediaFrame(item);
}

void LocalRecorder::onAudioData(const AudioData& block)
{
    if (!m_recording)
        return;
    MediaFrame item;
    item.isAudio = 1;
    item.audioSamples = AudioData::convertChannels(block, recordingChannels);
    item.timestamp = stagecapture::captureTimeMs();
    m_thread->enqueueMediaFrame(item);
}

void LocalRecorder::handleFrameProcessed(bool success)
{
    if (success || !m_recording)
        return;
    m_recording = false;
    m_thread->stop(true);
    emit showFrameProcessErrorMessage();
}

void LocalRecorder::handleEncodingError(QString message)
{
    FLOG_ERROR << "recording thread error" << flog::makeField("obj", this)
               << flog::makeField("error_message", message) << flog::makeField("recording", m_recording)
               << flog::makeField("actualLocation", m_actualLocation);
    emit error(message);
    if (!m_recording)
        return;
    m_recording = false;
    m_thread->stop(true);
    emit recorderStateChanged(QMediaRecorder::StoppedState);
}

void LocalRecorder::handleEncodingStopped()
{
    FLOG_INFO << "local recording thread stopped" << flog::makeField("obj", this)
              << flog::makeField("recording", m_recording) << flog::makeField("actualLocation", m_actualLocation);
    if (m_recording) {
        m_recording = false;
        m_thread->stop(true);
        emit statusMessage(QStringLiteral("local recording stopped unexpectedly"));
        emit showUnexpectedStopMessage();
        emit recorderStateChanged(QMediaRecorder::StoppedState);
    } else {
        emit statusMessage(QStringLiteral("local recording stopped"));
        emit recorderStateChanged(QMediaRecorder::StoppedState);
    }
    FLOG_INFO << "local recording stopped and resources cleaned up" << flog::makeField("obj", this);
}
