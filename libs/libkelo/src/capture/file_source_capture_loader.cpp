/*
 * Runs a chain of single loads: scheduleNextLoad sends one path to the worker thread, and the
 * worker's answer stores or skips the picture and schedules the next. The chain ends when the
 * buffer is full or holds the whole folder, and m_loading is true for as long as it runs.
 * nextImage then walks the buffer and, if files are left over, clears it and starts the chain for
 * the next chunk. Lists, indexes and buffer belong to the loader's side; the worker sees only
 * paths and returns images.
 */
#include "capture/file_source_capture_loader.h"

#include "flog.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <cmath>

namespace {

const char* const noImagesMessage = "No valid images found in given directory";

} // namespace

FileSourceCaptureLoader::FileSourceCaptureLoader(const QString& imageDir, qulonglong maxBufferSize, QObject* parent)
    : QObject(parent)
    , m_imageDir(imageDir)
    , m_maxBufferSize(maxBufferSize)
    , m_workerThread(new QThread(this))
    , m_worker(new FileSourceCaptureLoaderWorker)
{
    // An empty path would make QDir list the current directory.
    if (!imageDir.isEmpty())
        m_fileList
            = QDir(imageDir).entryList({ QStringLiteral("*.png"), QStringLiteral("*.jpg") }, QDir::Files, QDir::Name);

    m_workerThread->setObjectName(QStringLiteral("FileSourceLoaderThread"));
    // The worker has no parent, as an object with one cannot be moved to another thread. It is
    // deleted through the thread's finished signal instead.
    m_worker->moveToThread(m_workerThread);
    connect(
        this, &FileSourceCaptureLoader::nextImageReadyToBeLoaded, m_worker, &FileSourceCaptureLoaderWorker::loadImage);
    connect(m_worker, &FileSourceCaptureLoaderWorker::imageLoaded, this, &FileSourceCaptureLoader::onWorkerLoadedImage);
    connect(
        m_worker, &FileSourceCaptureLoaderWorker::imageLoadFailed, this, &FileSourceCaptureLoader::onWorkerLoadFailed);
    connect(m_workerThread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_workerThread->start(QThread::InheritPriority);
}

FileSourceCaptureLoader::~FileSourceCaptureLoader()
{
    // A picture being decoded is finished first. The wait is needed because a QThread must not be
    // destroyed while it runs.
    m_workerThread->quit();
    m_workerThread->wait();
}

QString FileSourceCaptureLoader::pathOf(const QString& fileName) const
{
    return m_imageDir + QLatin1Char('/') + fileName;
}

void FileSourceCaptureLoader::reportNoImages()
{
    FLOG_WARNING << noImagesMessage << flog::makeField("obj", this) << flog::makeField("imageDir", m_imageDir);
    emit error(QString::fromLatin1(noImagesMessage));
}

qsizetype FileSourceCaptureLoader::advance()
{
    // The fraction is carried over, so uneven rates keep time. A step of 0.5 yields 0, 1, 0, 1 and
    // shows each picture twice; 1.25 yields 1, 1, 1, 2.
    m_stepRemainder += m_step;
    const double whole = std::floor(m_stepRemainder);
    m_stepRemainder -= whole;
    return qsizetype(whole);
}

void FileSourceCaptureLoader::scheduleNextLoad()
{
    if (m_fileList.isEmpty()) {
        reportNoImages();
        m_loading = false;
        return;
    }
    if (m_maxBufferSize == 0 || m_buffer.size() >= m_fileList.size()) {
        m_loading = false;
        return;
    }
    // Removing the last file can leave the index one past the end.
    if (m_loadIndex >= m_fileList.size())
        m_loadIndex = 0;
    m_loading = true;
    emit nextImageReadyToBeLoaded(pathOf(m_fileList[m_loadIndex]));
}

void FileSourceCaptureLoader::onWorkerLoadedImage(QImage image)
{
    // The buffer was switched off while this picture was being read; it is dropped and nextImage
    // reads files directly.
    if (m_maxBufferSize == 0) {
        m_loading = false;
        return;
    }
    if (m_fileList.isEmpty()) {
        scheduleNextLoad();
        return;
    }
    const QString file = m_fileList.value(m_loadIndex % m_fileList.size());
    const auto bytes = qulonglong(image.sizeInBytes());
    if (bytes > m_maxBufferSize) {
        // It would fill the buffer on its own and leave room for nothing else.
        FLOG_WARNING << "Skipping image larger than the buffer" << flog::makeField("obj", this)
                     << flog::makeField("filename", pathOf(file)) << flog::makeField("bytes", bytes)
                     << flog::makeField("maxBufferSize", m_maxBufferSize);
        // The following file moves into the freed place, so the index stays as it is.
        m_fileList.removeAt(m_loadIndex % m_fileList.size());
        scheduleNextLoad();
        return;
    }

    // Moved on before the next load is scheduled; once a chunk is complete it names the first file
    // after that chunk.
    m_loadIndex = (m_loadIndex + 1) % int(m_fileList.size());
    m_buffer.append(image);
    m_bytesInBuffer += bytes;
    emit progress(int(m_buffer.size()), m_bytesInBuffer, int(m_fileList.size()), m_maxBufferSize);
    // The limit is checked after adding, so the buffer may exceed it by less than one picture:
    // with a limit of 10 MB and pictures of 4 MB, the third is still kept and brings it to 12 MB.
    if (m_bytesInBuffer < m_maxBufferSize) {
        if (m_buffer.size() < m_fileList.size()) {
            scheduleNextLoad();
        } else {
            m_loading = false;
            emit done();
        }
    } else {
        m_loading = false;
        emit bufferFull();
    }
}

void FileSourceCaptureLoader::onWorkerLoadFailed(QString filename)
{
    FLOG_WARNING << "Skipping invalid image" << flog::makeField("obj", this) << flog::makeField("filename", filename);
    // The file that failed, found by its name: after a resize the load index
    // no longer points at the file that was under way.
    const qsizetype index = m_fileList.indexOf(QFileInfo(filename).fileName());
    if (index >= 0) {
        m_fileList.removeAt(index);
        // Files behind the removed one move down by one, and the index has to follow to keep
        // naming the same file.
        if (index < m_loadIndex)
            --m_loadIndex;
    }
    scheduleNextLoad();
}

void FileSourceCaptureLoader::resizeBuffer(qulonglong newSize)
{
    if (newSize == m_maxBufferSize)
        return;
    m_maxBufferSize = newSize;
    m_loadIndex = 0;
    m_currentImageIndexToReturn = 0;
    m_buffer.clear();
    m_bytesInBuffer = 0;
    // While a load is pending its answer carries the chain on; scheduling here too would run two
    // chains at once.
    if (!m_loading)
        scheduleNextLoad();
}

void FileSourceCaptureLoader::updateFakeFps(int fps)
{
    // The sequence counts as 30 pictures a second: 15 fps gives a step of 2, 60 fps one of 0.5.
    // Zero would divide by zero and a negative rate would step backwards.
    if (fps > 0)
        m_step = 30.0 / fps;
}

QImage FileSourceCaptureLoader::nextImage()
{
    if (m_loading)
        return {};
    if (m_maxBufferSize == 0)
        return loadNextImageSynchronously();
    if (m_buffer.isEmpty())
        return {};
    if (m_currentImageIndexToReturn >= m_buffer.size()) {
        FLOG_ERROR << "currentImageIndexToReturn is out of bounds" << flog::makeField("obj", this)
                   << flog::makeField("currentImageIndexToReturn", m_currentImageIndexToReturn)
                   << flog::makeField("itemsInBuffer", m_buffer.size());
        return {};
    }

    const QImage image = m_buffer[m_currentImageIndexToReturn];
    // The position after this picture; it may equal the current one, which repeats the picture, or
    // lie beyond the buffer's end.
    const qsizetype next = m_currentImageIndexToReturn + advance();
    if (next < m_buffer.size()) {
        m_currentImageIndexToReturn = int(next);
    } else if (m_buffer.size() < m_fileList.size()) {
        // The next chunk goes on where the timeline is: past the pictures
        // stepped over beyond the end of this one.
        const qsizetype over = next - m_buffer.size();
        // With 10 files, files 0 to 3 buffered, position 3 and a step of 2, next is 5 and over is
        // 1; the load index goes from 4 to 5, two files after the one just shown.
        m_loadIndex = int((m_loadIndex + over) % m_fileList.size());
        m_currentImageIndexToReturn = 0;
        m_buffer.clear();
        m_bytesInBuffer = 0;
        scheduleNextLoad();
    } else {
        // The whole folder is in memory, so playing wraps without loading: position 5 of 4
        // pictures becomes 1.
        m_currentImageIndexToReturn = int(next % m_buffer.size());
    }
    return image;
}

QImage FileSourceCaptureLoader::loadNextImageSynchronously()
{
    // An unreadable file is dropped and the next one read in the same tick.
    for (;;) {
        // Each pass either returns or removes a file, so the loop ends here at the latest.
        if (m_fileList.isEmpty()) {
            reportNoImages();
            return {};
        }
        // The step below may have gone past the end: index 4 of 3 files becomes 1.
        m_loadIndex %= int(m_fileList.size());
        const QString path = pathOf(m_fileList[m_loadIndex]);
        QImageReader reader(path);
        const QImage image = FileSourceCaptureLoaderWorker::prepared(reader.read());
        if (image.isNull()) {
            FLOG_WARNING << "Skipping invalid image" << flog::makeField("obj", this)
                         << flog::makeField("filename", path);
            m_fileList.removeAt(m_loadIndex);
            continue;
        }
        m_loadIndex += int(advance());
        return image;
    }
}
