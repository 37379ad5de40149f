/*
 * Parents the member source to the pipe, so moveToThread carries both.
 */
#include "video/video_frame_pipe.h"

VideoFramePipe::VideoFramePipe(QObject* parent)
    : VideoFrameSink(parent)
    , m_out(this)
{
}
