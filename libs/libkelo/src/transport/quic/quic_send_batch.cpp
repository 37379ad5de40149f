/*
 * Gathers packets back to back in one buffer and sends them in as few system calls as their sizes
 * allow. After begin, each packet is written at space and taken by add, until send cuts the batch
 * into runs. sendRun tries one segmented call for a run of several packets and otherwise goes
 * through sendOne for each.
 */
#include "transport/quic/quic_send_batch.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/udp.h>

namespace quic {

namespace {
    constexpr int kSocketBufferBytes = 2 * 1024 * 1024;
}

void prepareUdpSocket(int fd, int family)
{
    if (family == AF_INET6) {
        const int value = IPV6_PMTUDISC_PROBE;
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_MTU_DISCOVER, &value, sizeof value);
    }
    // Also for IPv4 packets of a dual-stack socket.
    const int value = IP_PMTUDISC_PROBE;
    ::setsockopt(fd, IPPROTO_IP, IP_MTU_DISCOVER, &value, sizeof value);
    // The kernel caps these at its configured maximum.
    const int buffer = kSocketBufferBytes;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
}

void SendBatch::begin(size_t packetSize)
{
    m_packetSize = packetSize;
    // Packets of 1200 bytes get 32 * 1200 = 38400 bytes, while 9000 would need 288000 and is held
    // to 60000, room for six. The outer max leaves room for one packet larger than that limit.
    const size_t capacity = std::max(packetSize, std::min(kMaxPackets * packetSize, kMaxBytes));
    if (m_buffer.size() != capacity)
        m_buffer.resize(capacity);
    clear();
}

void SendBatch::clear()
{
    m_count = 0;
    m_length = 0;
}

bool SendBatch::add(size_t length)
{
    if (length == 0)
        return false;
    m_lengths[m_count++] = length;
    m_length += length;
    // Full as soon as a packet of the largest size would no longer fit, so space has room for one
    // whenever this returns false.
    return m_count == kMaxPackets || m_length + m_packetSize > m_buffer.size();
}

int SendBatch::send(int fd, const sockaddr* to, socklen_t toLength)
{
    int error = 0;
    size_t offset = 0;
    for (size_t first = 0; first < m_count && error == 0;) {
        // A run: packets of the first one's size, ended by a shorter one or another size.
        const size_t size = m_lengths[first];
        // Sizes 1200, 1200, 700, 1200 make a run of three and a run of one: the shorter packet
        // ends its run because only the last segment may be short.
        size_t end = first + 1;
        size_t bytes = size;
        while (end < m_count && m_lengths[end] <= size) {
            bytes += m_lengths[end];
            if (m_lengths[end++] < size)
                break;
        }
        error = sendRun(fd, to, toLength, m_buffer.data() + offset, first, end - first);
        offset += bytes;
        first = end;
    }
    // Packets behind a failed run are dropped with the rest; the caller learns only the error.
    clear();
    return error;
}

int SendBatch::sendRun(int fd, const sockaddr* to, socklen_t toLength, const uint8_t* data, size_t first, size_t count)
{
    size_t bytes = 0;
    for (size_t i = first; i < first + count; ++i)
        bytes += m_lengths[i];
    if (count > 1 && m_segmentation) {
        iovec vector { const_cast<uint8_t*>(data), bytes };
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(uint16_t))] {};
        msghdr message {};
        message.msg_name = const_cast<sockaddr*>(to);
        message.msg_namelen = to ? toLength : 0;
        message.msg_iov = &vector;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = IPPROTO_UDP;
        header->cmsg_type = UDP_SEGMENT;
        header->cmsg_len = CMSG_LEN(sizeof(uint16_t));
        // The kernel cuts the data every |segment| bytes, which is why the first packet must be
        // the longest of the run.
        const auto segment = static_cast<uint16_t>(m_lengths[first]);
        std::memcpy(CMSG_DATA(header), &segment, sizeof segment);
        if (::sendmsg(fd, &message, 0) >= 0)
            return 0;
        // Other errors, such as a full socket buffer, say nothing about segmentation and go to the
        // caller. For these four the whole run is sent again below.
        if (errno != EIO && errno != EINVAL && errno != EOPNOTSUPP && errno != ENOPROTOOPT)
            return errno;
        // No segmentation on this path: from now on packet by packet.
        m_segmentation = false;
    }
    for (size_t i = first; i < first + count; ++i) {
        if (const int error = sendOne(fd, to, toLength, data, m_lengths[i]))
            return error;
        data += m_lengths[i];
    }
    return 0;
}

int SendBatch::sendOne(int fd, const sockaddr* to, socklen_t toLength, const uint8_t* data, size_t length)
{
    const ssize_t n = to ? ::sendto(fd, data, length, 0, to, toLength) : ::send(fd, data, length, 0);
    return n < 0 ? errno : 0;
}

} // namespace quic
