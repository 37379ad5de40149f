/*
 * Logs the size of each arriving frame at INFO and keeps nothing, ending the chain there.
 */
#include "video/video_sink_black_hole.h"

#include "flog.h"

VideoSinkBlackHole::VideoSinkBlackHole(QObject* parent)
    : VideoFrameSink(parent)
{
}

void VideoSinkBlackHole::onVideoFrameReceived(QVideoFrame videoFrame)
{
    FLOG_INFO << "received video frame" << flog::makeField("obj", this) << flog::makeField("size", videoFrame.size());
}
