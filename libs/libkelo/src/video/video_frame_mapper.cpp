/*
 * Takes a frame handle, maps it in the constructor and unmaps it in the destructor. The
 * constructor checks validity, the mapping and the mapped size in that order, and throws at the
 * first failure.
 */
#include "video/video_frame_mapper.h"

#include "flog.h"
#include "video/frame_text.h"

VideoFrameMapper::VideoFrameMapper(QVideoFrame frame, QVideoFrame::MapMode mode)
    : m_frame(std::move(frame))
{
    if (!m_frame.isValid())
        throw FLOG_EXCEPTION("unable to map invalid video frame") << flog::makeField("vf", videoFrameText(m_frame));
    if (!m_frame.map(mode)) {
        throw FLOG_EXCEPTION("failed to map QVideoFrame")
            << flog::makeField("action", mode == QVideoFrame::ReadOnly ? "ReadOnly" : "WriteOnly")
            << flog::makeField("frame", videoFrameText(m_frame))
            << flog::makeField("handleType", static_cast<int>(m_frame.handleType()))
            << flog::makeField("isMapped", m_frame.isMapped()) << flog::makeField("valid", m_frame.isValid())
            << flog::makeField("mapMode", mapModeName(m_frame.mapMode()));
    }
    // A destructor does not run for an object whose constructor throws, so the mapping must be
    // undone by hand here.
    if (m_frame.mappedBytes(0) <= 0) {
        m_frame.unmap();
        throw FLOG_EXCEPTION("received frame with no data") << flog::makeField("frame", videoFrameText(m_frame));
    }
}

VideoFrameMapper::~VideoFrameMapper()
{
    // The mutable frame() lets a caller move the handle out; the invalid one left behind has no
    // mapping to end.
    if (m_frame.isValid()) {
        m_frame.unmap();
        return;
    }
    FLOG_ERROR << "BUG: VideoFrame was moved while still mapped!"
               << flog::makeField("obj", static_cast<const void*>(this));
}
