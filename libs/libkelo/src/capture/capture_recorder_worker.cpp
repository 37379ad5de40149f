/*
 * Saves each frame it is handed as a picture and reports the result by signal. The recorder sends
 * its next frame only after such a reply, so every return from saveFrame must follow either
 * frameSaved or frameSaveFailed.
 */
#include "capture/capture_recorder_worker.h"

#include "flog.h"
#include "utils.h"
#include "video/video_data_converter.h"

#include <QDir>
#include <QImage>
#include <QUuid>

CaptureRecorderWorker::CaptureRecorderWorker(const QString& baseDirectory, QObject* parent)
    : QObject(parent)
    , m_baseDirectory(baseDirectory)
{
}

bool CaptureRecorderWorker::createRecordingSessionDir()
{
    const QString base = m_baseDirectory.isEmpty() ? utils::recordDir() : m_baseDirectory;
    // A fresh UUID names the folder, so recorders sharing a base directory do not write into each
    // other's files.
    const QString directory = QDir(base).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!QDir(directory).exists() && !QDir().mkpath(directory)) {
        FLOG_ERROR << "Failed to create recording directory"
                   << flog::makeField("directory", utils::scrubUserName(directory));
        return false;
    }
    // Set only once the folder exists: after a failure it stays empty, and the next frame tries
    // again with a new name.
    m_sessionDirectory = directory;
    FLOG_INFO << "recording raw frames" << flog::makeField("obj", this)
              << flog::makeField("directory", utils::scrubUserName(directory));
    return true;
}

void CaptureRecorderWorker::saveFrame(QVideoFrame vf, VideoFrameTransforms frameTransforms, QString filename)
{
    if (m_sessionDirectory.isEmpty() && !createRecordingSessionDir()) {
        emit frameSaveFailed();
        return;
    }
    const QString path = QDir(m_sessionDirectory).filePath(filename + QStringLiteral(".png"));
    QImage picture;
    try {
        // The transforms go in with the frame, so the picture is saved the right way up. A failed
        // conversion gives up this frame only; the folder stays in use.
        picture = VideoDataConverter(vf, frameTransforms).toImage();
    } catch (flog::exception& e) {
        FLOG_ERROR << "Failed to convert video frame to image: " << flog::makeField("obj", this)
                   << flog::makeField("filename", filename) << e;
        emit frameSaveFailed();
        return;
    }
    // QImage picks the format from the .png ending and returns false when it cannot write.
    if (!picture.save(path)) {
        FLOG_ERROR << "Failed to write frame to disk" << flog::makeField("obj", this) << flog::makeField("path", path);
        emit frameSaveFailed();
        return;
    }
    emit frameSaved(path);
}
