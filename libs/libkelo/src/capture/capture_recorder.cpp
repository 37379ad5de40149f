/*
 * Queues raw frames and hands them one by one to a worker on its own thread. recordFrame starts
 * the chain when nothing is being saved; after that, each frameSaved reply sends the next frame
 * until the queue is empty. m_saving is true while a reply is awaited, and a failure clears the
 * queue.
 */
#include "capture/capture_recorder.h"

#include "capture/capture_recorder_worker.h"
#include "flog.h"

CaptureRecorder::CaptureRecorder(const QString& baseDirectory, QObject* parent)
    : QObject(parent)
    , m_worker(new CaptureRecorderWorker(baseDirectory))
{
    m_thread.setObjectName(QStringLiteral("CaptureRecorderThread"));
    // The worker was built without a parent because Qt does not move an object that has one;
    // deleteLater on finished frees it instead.
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(this, &CaptureRecorder::nextFrameReadyToBeSaved, m_worker, &CaptureRecorderWorker::saveFrame);
    connect(m_worker, &CaptureRecorderWorker::frameSaved, this, &CaptureRecorder::onWorkerSavedFrame);
    connect(m_worker, &CaptureRecorderWorker::frameSaveFailed, this, &CaptureRecorder::abortSession);
    m_thread.start(QThread::InheritPriority);
}

CaptureRecorder::~CaptureRecorder()
{
    m_thread.quit();
    // The thread must have ended before its QThread member is destroyed. Frames still in the queue
    // are not written.
    m_thread.wait();
}

void CaptureRecorder::recordFrame(QVideoFrame vf, VideoFrameTransforms frameTransforms)
{
    if (!vf.isValid())
        return;
    // The frame at the worker has left the queue and does not count towards the bound.
    if (m_queue.size() >= maxQueuedFrames) {
        ++m_droppedFrames;
        ++m_droppedSinceWarning;
        const auto now = std::chrono::steady_clock::now();
        // The first drop warns at once, later ones at most once a second with the number dropped
        // since the last warning.
        if (!m_lastDropWarning || now - *m_lastDropWarning >= std::chrono::seconds(1)) {
            FLOG_WARNING << "dropping raw frames, the disk is behind" << flog::makeField("obj", this)
                         << flog::makeField("dropped", m_droppedSinceWarning)
                         << flog::makeField("queued", m_queue.size());
            m_lastDropWarning = now;
            m_droppedSinceWarning = 0;
        }
        return;
    }
    m_queue.append({ vf, frameTransforms });
    if (!m_saving)
        saveNextFrameToDisk();
}

void CaptureRecorder::saveNextFrameToDisk()
{
    if (m_queue.isEmpty()) {
        m_saving = false;
        return;
    }
    m_saving = true;
    const auto [frame, transforms] = m_queue.takeFirst();
    // Padded to six digits, so 7 becomes 000007 and the files sort by name in recording order. The
    // counter is not reset by abortSession, so later frames do not reuse a name.
    const QString name = QStringLiteral("%1").arg(m_frameCounter, 6, 10, QLatin1Char('0'));
    ++m_frameCounter;
    emit nextFrameReadyToBeSaved(frame, transforms, name);
    emit framesInBufferChanged(int(m_queue.size()));
}

void CaptureRecorder::onWorkerSavedFrame(QString filename)
{
    if (filename.isEmpty()) {
        FLOG_ERROR << "Worker provided empty filepath to saved frame" << flog::makeField("obj", this);
        abortSession();
        return;
    }
    emit frameRecorded(filename);
    saveNextFrameToDisk();
}

void CaptureRecorder::abortSession()
{
    FLOG_WARNING << "Aborting recording session" << flog::makeField("obj", this)
                 << flog::makeField("unsavedFrames", m_queue.size());
    m_queue.clear();
    // Lets the next recordFrame start the chain again.
    m_saving = false;
    emit framesInBufferChanged(int(m_queue.size()));
}
