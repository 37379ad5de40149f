// A live-stream server for tests: FFmpeg's own RTMP listen mode on a
// loopback port, on a thread of its own. It takes one publisher, reads the
// FLV it sends until the stream ends, and keeps what it saw: the streams,
// the packet counts and the first decoded picture.
#pragma once

#include "capture_media.h"

#include <QString>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace capturetest {

// A port the kernel hands out now; someone else may take it before it is
// bound again.
inline int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Whether a socket listens on 127.0.0.1:|port| (the kernel's table).
inline bool isListening(int port)
{
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    char wanted[32];
    std::snprintf(wanted, sizeof wanted, "0100007F:%04X", port);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (local == wanted && state == "0A")
            return true;
    }
    return false;
}

class RtmpTestListener {
public:
    struct Result {
        bool opened = false;
        std::string error;
        FileInfo info;
        Picture firstPicture;
    };

    // Listens on a free loopback port for the stream path |path|
    // ("live/key"); throws when no port could be bound.
    explicit RtmpTestListener(const std::string& path)
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            m_port = freeLoopbackPort();
            m_url = "rtmp://127.0.0.1:" + std::to_string(m_port) + "/" + path;
            m_done = false;
            m_thread = std::thread([this] { serve(); });
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!m_done && !isListening(m_port) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (!m_done && isListening(m_port))
                return;
            // The bind failed (the port was taken meanwhile): try another.
            m_thread.join();
        }
        throw std::runtime_error("the RTMP test listener could not listen");
    }
    ~RtmpTestListener()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    int port() const { return m_port; }
    const std::string& url() const { return m_url; }

    // Waits for the publisher to end (or the listen time-out).
    Result result()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_result;
    }

private:
    void serve()
    {
        AVFormatContext* context = nullptr;
        AVDictionary* options = nullptr;
        av_dict_set(&options, "listen", "1", 0);
        av_dict_set(&options, "timeout", "20", 0); // seconds to wait for the publisher
        const int result = avformat_open_input(&context, m_url.c_str(), nullptr, &options);
        av_dict_free(&options);
        if (result < 0) {
            m_result.error = "open: " + errorText(result);
            m_done = true;
            return;
        }
        m_result.opened = true;
        avformat_find_stream_info(context, nullptr);
        m_result.info.opened = true;
        m_result.info.metadata = entriesOf(context->metadata);
        for (unsigned i = 0; i < context->nb_streams; ++i) {
            const AVCodecParameters* p = context->streams[i]->codecpar;
            StreamInfo s;
            s.type = p->codec_type;
            s.codec = p->codec_id;
            s.profile = p->profile;
            s.width = p->width;
            s.height = p->height;
            s.channels = p->ch_layout.nb_channels;
            s.sampleRate = p->sample_rate;
            m_result.info.streams.push_back(s);
        }
        // Decodes the first picture, counting the packets on the way, then
        // counts the rest.
        const int videoIndex = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        const AVCodec* decoder
            = videoIndex >= 0 ? avcodec_find_decoder(context->streams[videoIndex]->codecpar->codec_id) : nullptr;
        AVCodecContext* codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
        if (codec) {
            avcodec_parameters_to_context(codec, context->streams[videoIndex]->codecpar);
            if (avcodec_open2(codec, decoder, nullptr) < 0)
                avcodec_free_context(&codec);
        }
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        while (av_read_frame(context, packet) >= 0) {
            if (size_t(packet->stream_index) < m_result.info.streams.size())
                ++m_result.info.streams[size_t(packet->stream_index)].packets;
            if (codec && packet->stream_index == videoIndex && m_result.firstPicture.rgba.empty()) {
                avcodec_send_packet(codec, packet);
                if (avcodec_receive_frame(codec, frame) == 0 && frame->format == AV_PIX_FMT_YUV420P)
                    m_result.firstPicture = pictureOf(frame);
            }
            av_packet_unref(packet);
        }
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&context);
        m_done = true;
    }

    int m_port = 0;
    std::string m_url;
    std::thread m_thread;
    std::atomic<bool> m_done { false };
    Result m_result;
};

} // namespace capturetest
