#include "ffmpeg_log.h"

#include "flog.h"

#include <cstdio>
#include <string>

extern "C" {
#include <libavutil/log.h>
}

void setupFFmpegLogging()
{
    av_log_set_callback(&ffmpegLogger);
}

void setFFmpegLogLevel(int level)
{
    switch (level) {
    case flog::WARN:
        av_log_set_level(AV_LOG_WARNING);
        break;
    case flog::ERRO:
        av_log_set_level(AV_LOG_ERROR);
        break;
    case flog::CRIT:
        av_log_set_level(AV_LOG_FATAL);
        break;
    default:
        av_log_set_level(AV_LOG_INFO);
        break;
    }
}

void ffmpegLogger(void* /*context*/, int level, const char* format, va_list arguments)
{
    if (av_log_get_level() < level)
        return;

    char buffer[1024];
    const int written = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    if (written < 0)
        return;

    flog::level logLevel = flog::INFO;
    const char* prefix = "";
    switch (level) {
    case AV_LOG_PANIC:
    case AV_LOG_FATAL:
        logLevel = flog::CRIT;
        break;
    case AV_LOG_ERROR:
        logLevel = flog::ERRO;
        break;
    case AV_LOG_WARNING:
        logLevel = flog::WARN;
        break;
    case AV_LOG_INFO:
        break;
    case AV_LOG_VERBOSE:
    case AV_LOG_DEBUG:
    case AV_LOG_TRACE:
        logLevel = flog::DEBU;
        break;
    default:
        prefix = "[unknown ffmpeg severity] ";
        break;
    }
    FLOG_AT(logLevel) << (std::string(prefix) + buffer);
}
