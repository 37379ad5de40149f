// Test media of the stage capture: generated pictures and sound as
// MediaFrame items (capture_items.h), and outputs read back with libavformat
// and decoded.
#pragma once

#include "capture_items.h"
#include "stagecapture/media_frame.h"

#include <QSize>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <libyuv.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

namespace capturetest {

// Turns media outputs and decoded pictures into plain values that a test can compare once FFmpeg's
// objects are closed. readBack opens an output, records one StreamInfo per stream from its codec
// parameters, then runs through the packets to count them and find where each stream ends.
// decodePictures is a separate pass that decodes the video and keeps chosen pictures as tightly
// packed R, G, B, A bytes. That layout is what psnr and scaled take, so a decoded picture can be
// resized and measured against a generated one.
struct StreamInfo {
    AVMediaType type = AVMEDIA_TYPE_UNKNOWN;
    AVCodecID codec = AV_CODEC_ID_NONE;
    int profile = 0;
    std::string pixelFormat;
    int width = 0;
    int height = 0;
    int channels = 0;
    int sampleRate = 0;
    std::map<std::string, std::string> metadata;
    int packets = 0;
    double startSeconds = 0;
    double endSeconds = 0; // of the last packet, with its duration
};

// When opened is false, error names the step that failed and the other fields keep their defaults.
struct FileInfo {
    bool opened = false;
    std::string error;
    std::map<std::string, std::string> metadata;
    double durationSeconds = 0;
    std::vector<StreamInfo> streams;

    // Gives the first stream of the type, or null if there is none. The pointer leads into
    // streams, so it lasts only as long as this FileInfo and its unchanged vector.
    const StreamInfo* stream(AVMediaType type) const
    {
        for (const auto& s : streams) {
            if (s.type == type)
                return &s;
        }
        return nullptr;
    }
};

inline std::map<std::string, std::string> entriesOf(const AVDictionary* dictionary)
{
    std::map<std::string, std::string> entries;
    const AVDictionaryEntry* entry = nullptr;
    // An empty key with AV_DICT_IGNORE_SUFFIX matches every entry, and passing the previous entry
    // continues behind it. A null dictionary ends the loop at once and gives an empty map.
    while ((entry = av_dict_get(dictionary, "", entry, AV_DICT_IGNORE_SUFFIX)))
        entries[entry->key] = entry->value;
    return entries;
}

inline std::string errorText(int code)
{
    char buffer[128] {};
    av_strerror(code, buffer, sizeof buffer);
    return buffer;
}

// Opens |url|, finds its streams and reads every packet.
inline FileInfo readBack(const std::string& url)
{
    FileInfo info;
    AVFormatContext* context = nullptr;
    int result = avformat_open_input(&context, url.c_str(), nullptr, nullptr);
    if (result < 0) {
        info.error = "open: " + errorText(result);
        return info;
    }
    // avformat_close_input takes the address of the pointer, so the owner holds &context rather
    // than the context. It closes the input on both returns below; context is declared earlier and
    // therefore outlives it.
    std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> owner(&context, avformat_close_input);
    result = avformat_find_stream_info(context, nullptr);
    if (result < 0) {
        info.error = "stream info: " + errorText(result);
        return info;
    }
    info.opened = true;
    info.metadata = entriesOf(context->metadata);
    // The duration counts in AV_TIME_BASE units, so 2500000 becomes 2.5 seconds. An unknown
    // duration reads as 0.
    info.durationSeconds = context->duration == AV_NOPTS_VALUE ? 0 : double(context->duration) / AV_TIME_BASE;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream* stream = context->streams[i];
        StreamInfo s;
        s.type = stream->codecpar->codec_type;
        s.codec = stream->codecpar->codec_id;
        s.profile = stream->codecpar->profile;
        if (s.type == AVMEDIA_TYPE_VIDEO) {
            // The format field holds a pixel format only for video; for sound the same integer is
            // a sample format. The name is null for an unknown format, which a std::string must
            // not be built from.
            const char* name = av_get_pix_fmt_name(AVPixelFormat(stream->codecpar->format));
            s.pixelFormat = name ? name : "";
        }
        s.width = stream->codecpar->width;
        s.height = stream->codecpar->height;
        s.channels = stream->codecpar->ch_layout.nb_channels;
        s.sampleRate = stream->codecpar->sample_rate;
        s.metadata = entriesOf(stream->metadata);
        s.startSeconds = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time * av_q2d(stream->time_base);
        info.streams.push_back(s);
    }
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(context, packet) >= 0) {
        StreamInfo& s = info.streams[size_t(packet->stream_index)];
        ++s.packets;
        const AVRational base = context->streams[packet->stream_index]->time_base;
        // Packets arrive in decoding order, so with reordered pictures the last one read need not
        // end last; hence the maximum. With a time base of 1/90000, pts 6000 and duration 3000 end
        // at 0.1 s. A packet without a pts is still counted.
        if (packet->pts != AV_NOPTS_VALUE)
            s.endSeconds = std::max(s.endSeconds, (packet->pts + packet->duration) * av_q2d(base));
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return info;
}

struct Picture {
    QSize size;
    std::vector<uint8_t> rgba;
};

// A decoded YUV 4:2:0 picture as R, G, B, A bytes.
inline Picture pictureOf(const AVFrame* frame)
{
    Picture picture { QSize(frame->width, frame->height), {} };
    picture.rgba.resize(size_t(frame->width) * size_t(frame->height) * 4);
    // libyuv names formats by the little-endian word, so its ABGR lies in memory as R, G, B, A.
    // The decoder may pad its rows, hence the line sizes on input; the output rows have no
    // padding.
    libyuv::I420ToABGR(frame->data[0], frame->linesize[0], frame->data[1], frame->linesize[1], frame->data[2],
        frame->linesize[2], picture.rgba.data(), frame->width * 4, frame->width, frame->height);
    return picture;
}

// Decodes the video of an open input and keeps the pictures at |indices| as
// R, G, B, A bytes; stops after the largest index.
inline std::map<int, Picture> decodePictures(AVFormatContext* context, const std::set<int>& indices)
{
    std::map<int, Picture> pictures;
    const int streamIndex = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // The empty set must be turned away here, because the largest index is read from its end
    // below.
    if (streamIndex < 0 || indices.empty())
        return pictures;
    const AVCodecParameters* parameters = context->streams[streamIndex]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec, parameters);
    if (avcodec_open2(codec, decoder, nullptr) < 0) {
        avcodec_free_context(&codec);
        return pictures;
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // Counts decoded pictures in the order the decoder returns them, not packets.
    int index = 0;
    const int last = *indices.rbegin();
    // Takes pictures until the decoder wants more input or is at its end. A wanted picture in
    // another pixel format is counted but not kept, so its index is missing from the map.
    const auto take = [&] {
        while (avcodec_receive_frame(codec, frame) == 0) {
            if (indices.count(index) && frame->format == AV_PIX_FMT_YUV420P)
                pictures[index] = pictureOf(frame);
            ++index;
            av_frame_unref(frame);
        }
    };
    while (index <= last && av_read_frame(context, packet) >= 0) {
        if (packet->stream_index == streamIndex)
            avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
        take();
    }
    // A null packet makes the decoder hand out the pictures it still holds back for reordering;
    // without it the last indices of a short video could be missing.
    avcodec_send_packet(codec, nullptr);
    take();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    return pictures;
}

inline std::map<int, Picture> decodePictures(const std::string& url, const std::set<int>& indices)
{
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, url.c_str(), nullptr, nullptr) < 0)
        return {};
    avformat_find_stream_info(context, nullptr);
    auto pictures = decodePictures(context, indices);
    avformat_close_input(&context);
    return pictures;
}

// Peak signal-to-noise ratio of the R, G and B bytes of two pictures of the
// same size, in dB.
inline double psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    // Pictures of different sizes score 0, which fails a comparison with any positive minimum.
    if (a.size() != b.size() || a.empty())
        return 0;
    double sum = 0;
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (i % 4 == 3)
            continue;
        const double d = double(a[i]) - double(b[i]);
        sum += d * d;
        ++count;
    }
    const double mse = sum / double(count);
    // Equal pictures would divide by zero, so they score a fixed 99. If every colour byte is off
    // by 5, the mean square is 25 and the result about 34.2 dB.
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// |rgba| of |from| scaled to |to| (bilinear).
inline std::vector<uint8_t> scaled(const std::vector<uint8_t>& rgba, QSize from, QSize to)
{
    std::vector<uint8_t> out(size_t(to.width()) * size_t(to.height()) * 4);
    libyuv::ARGBScale(rgba.data(), from.width() * 4, from.width(), from.height(), out.data(), to.width() * 4,
        to.width(), to.height(), libyuv::kFilterBilinear);
    return out;
}

} // namespace capturetest
