// The packets one flush of a connection writes, sent together: each run of
// packets of one size (the last of a run may be shorter) goes out in a single
// system call as the segments of a UDP GSO send, or packet by packet where
// the kernel cannot segment.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <sys/socket.h>
#include <vector>

namespace quic {

// Makes packets on |fd| leave with the don't-fragment bit, never split by the
// kernel whatever it has learnt of the path: a path-MTU probe that does not fit
// is lost, and the connection keeps the smaller size. Asks for socket buffers
// that hold a burst of large frames (a keyframe is tens of packets) while the
// event thread is busy, as far as the system allows.
void prepareUdpSocket(int fd, int family);

class SendBatch {
public:
    static constexpr size_t kMaxPackets = 32;
    // What one GSO send may carry in all: a UDP datagram's largest payload, with room to spare.
    static constexpr size_t kMaxBytes = 60000;

    // Starts an empty batch for packets of at most |packetSize| bytes.
    void begin(size_t packetSize);
    // Where the next packet is written, with room for packetSize() bytes.
    uint8_t* space() { return m_buffer.data() + m_length; }
    size_t packetSize() const { return m_packetSize; }
    bool empty() const { return m_count == 0; }
    // Takes the packet of |length| bytes just written at space(); true when the
    // batch is full and must be sent before the next packet is written.
    bool add(size_t length);
    // Sends the batch on |fd| (to |to| unless the socket is connected) and empties
    // it: 0, or the errno of the first send that failed.
    int send(int fd, const sockaddr* to, socklen_t toLength);
    // Forgets the batch without sending it.
    void clear();

private:
    int sendRun(int fd, const sockaddr* to, socklen_t toLength, const uint8_t* data, size_t first, size_t count);
    int sendOne(int fd, const sockaddr* to, socklen_t toLength, const uint8_t* data, size_t length);

    std::vector<uint8_t> m_buffer;
    std::array<size_t, kMaxPackets> m_lengths {};
    size_t m_count = 0;
    size_t m_length = 0;
    size_t m_packetSize = 0;
    // Cleared when the kernel refuses to segment: then every packet goes alone.
    bool m_segmentation = true;
};

} // namespace quic
