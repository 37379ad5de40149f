// FFmpeg's own log messages, written as records of the client's logger.
#pragma once

#include <cstdarg>

// Installs ffmpegLogger as FFmpeg's log callback.
void setupFFmpegLogging();

// Sets FFmpeg's log level from a logger level (flog::DEBU ... flog::CRIT):
// WARN, ERRO and CRIT map to FFmpeg's warning, error and fatal; every other
// value to its info level.
void setFFmpegLogLevel(int level);

// FFmpeg's log callback: drops messages above FFmpeg's current level, replaces
// every live secret (live_secrets.h) by "...", cuts the text to at most 1023
// bytes on a character boundary and writes one record without fields. Runs on
// any thread that calls into FFmpeg.
void ffmpegLogger(void* context, int level, const char* format, va_list arguments);
