// Owners of FFmpeg's objects, so that every path out of a function, a thrown
// error included, frees what it allocated.
#pragma once

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/buffer.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
}

namespace ffmpeg {

struct CodecContextDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct BufferRefDeleter {
    void operator()(AVBufferRef* buffer) const { av_buffer_unref(&buffer); }
};
// Frees the container only; its I/O context is closed by whoever opened it.
struct FormatContextDeleter {
    void operator()(AVFormatContext* context) const { avformat_free_context(context); }
};

using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using BufferRefPtr = std::unique_ptr<AVBufferRef, BufferRefDeleter>;
using FormatContextPtr = std::unique_ptr<AVFormatContext, FormatContextDeleter>;

// An option dictionary; FFmpeg's calls that take one by address may replace
// it with what they left unused, which this then frees.
class Dictionary {
public:
    Dictionary() = default;
    ~Dictionary() { av_dict_free(&m_dictionary); }
    Dictionary(Dictionary&& other) noexcept
        : m_dictionary(other.release())
    {
    }
    Dictionary& operator=(Dictionary&& other) noexcept
    {
        if (this != &other) {
            av_dict_free(&m_dictionary);
            m_dictionary = other.release();
        }
        return *this;
    }
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    void set(const char* key, const char* value) { av_dict_set(&m_dictionary, key, value, 0); }
    const char* get(const char* key) const
    {
        const AVDictionaryEntry* entry = av_dict_get(m_dictionary, key, nullptr, 0);
        return entry ? entry->value : nullptr;
    }
    int count() const { return av_dict_count(m_dictionary); }
    AVDictionary* get() const { return m_dictionary; }
    AVDictionary** address() { return &m_dictionary; }
    AVDictionary* release()
    {
        AVDictionary* dictionary = m_dictionary;
        m_dictionary = nullptr;
        return dictionary;
    }
    void clear() { av_dict_free(&m_dictionary); }

private:
    AVDictionary* m_dictionary = nullptr;
};

} // namespace ffmpeg
