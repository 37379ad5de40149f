#include "ffmpeg_log.h"

#include "flog.h"
#include "stagecapture/live_secrets.h"

#include <cstdio>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

namespace {

// The longest text of one record, in bytes.
constexpr size_t maxMessageBytes = 1023;

// The whole formatted text; false when the format is refused.
bool formatMessage(const char* format, va_list arguments, std::string& text)
{
    char buffer[1024];
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    if (length >= 0 && size_t(length) < sizeof buffer) {
        text.assign(buffer, size_t(length));
    } else if (length >= 0) {
        std::vector<char> whole(size_t(length) + 1);
        std::vsnprintf(whole.data(), whole.size(), format, again);
        text.assign(whole.data(), size_t(length));
    }
    va_end(again);
    return length >= 0;
}

// |text| cut to |limit| bytes without splitting a UTF-8 sequence.
void cutOnCharacterBoundary(std::string& text, size_t limit)
{
    if (text.size() <= limit)
        return;
    size_t end = limit;
    // At most three continuation bytes belong to one character.
    for (int step = 0; step < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++step)
        --end;
    text.resize(end);
}

} // namespace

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

    // Secrets are masked in the whole text, before the cut can split one.
    std::string text;
    if (!formatMessage(format, arguments, text))
        return;
    text = stagecapture::maskLiveSecrets(std::move(text));
    cutOnCharacterBoundary(text, maxMessageBytes);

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
    text.insert(0, prefix);
    FLOG_AT(logLevel) << text;
}
