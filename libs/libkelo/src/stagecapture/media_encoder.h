// The stage capture's encoder as the encoding thread drives it: one session at
// a time, recorded to an MP4 file or streamed as FLV over RTMP(S). The encoder
// itself, with FFmpeg, is a library of its own, libkelo_ffmpeg.so beside the
// code of this one (ffmpeg_encoder.h), opened the first time an encoder is
// made or the codec inventory is asked for: a run of the client that never
// records or streams never loads FFmpeg or what it needs.
#pragma once

#include "stagecapture/media_frame.h"

#include <QString>
#include <cstdint>
#include <memory>

class MediaEncoder {
public:
    virtual ~MediaEncoder() = default;

    // Sets up a session; true when the output is open and its header written.
    // In recording mode |url| is a path without extension and gets ".mp4".
    virtual bool initialize(QString& url, bool isStreaming, int width, int height, int frameRate, int sampleRate,
        int audioChannels, const QString title)
        = 0;
    virtual bool encodeMediaFrame(const MediaFrame& frame) = 0;
    // Drains the codecs, writes the trailer and closes the session.
    virtual void finalize() = 0;

    // Bytes written to the output and video frames sent to the codec in the
    // current session, as last published by the thread that drives the
    // encoder; readable from any thread. Both are 0 when no session is open.
    virtual int64_t bytesWritten() const = 0;
    virtual int videoFrameCount() const = 0;
};

// What the encoder library offers, through its one entry point.
struct EncoderLibraryFunctions {
    // A new encoder, owned by the caller.
    MediaEncoder* (*createEncoder)();
    // The encoders and output formats of the FFmpeg build into the log.
    void (*logAvailableCodecs)();
    // Routes FFmpeg's own messages into the client's logger, at the FFmpeg
    // level that matches the logger level |level| (ffmpeg_log.h).
    void (*routeLogging)(int level);
};

// The encoder library's entry point, an extern "C" function looked up by name.
using EncoderLibraryEntryFunction = const EncoderLibraryFunctions* (*)();
inline constexpr char kEncoderLibraryEntrySymbol[] = "corvane_encoder_library";

namespace stagecapture {

// A new encoder, or null when the encoder library cannot be opened (the reason
// is logged once and kept in encoderLibraryError()).
std::unique_ptr<MediaEncoder> createMediaEncoder();

// The codec inventory into the log; false (nothing logged but the library's
// error) when the library cannot be opened.
bool logAvailableCodecs();

// From now on FFmpeg's own messages go into the logger at this logger level:
// at once where the library is open, else when it is opened.
void routeEncoderLogging(int level);

// Why the library could not be opened; empty when it is open or was not
// needed yet.
QString encoderLibraryError();

// The file the encoder library is opened from; empty when the folder of this
// code is unknown.
QString encoderLibraryPath();

// For tests, before the library's first use: opens |path| instead.
void setEncoderLibraryPathForTesting(const QString& path);

} // namespace stagecapture
