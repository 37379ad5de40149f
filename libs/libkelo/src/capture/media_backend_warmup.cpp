#include "capture/media_backend_warmup.h"

#include "flog.h"

#include <QElapsedTimer>
#include <QMediaFormat>

MediaBackendWarmup::MediaBackendWarmup()
    : m_thread([] {
        QElapsedTimer timer;
        timer.start();
        // The formats need the back end, create no object and read only what
        // its start wrote (the device lists change later, on the interface thread).
        const qsizetype codecs = QMediaFormat().supportedVideoCodecs(QMediaFormat::Decode).size();
        FLOG_DEBUG << "media back end started" << flog::makeField("ms", timer.elapsed())
                   << flog::makeField("videoCodecs", codecs);
    })
{
}

MediaBackendWarmup::~MediaBackendWarmup()
{
    if (m_thread.joinable())
        m_thread.join();
}
