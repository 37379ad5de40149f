/*
 * Lays one flat buffer out as eight 64 KiB slots, which a single recvmmsg call fills with the
 * datagrams that wait.
 */
#include "transport/quic/quic_receive_batch.h"

#include <cerrno>

namespace quic {

ReceiveBatch::ReceiveBatch()
    : m_buffers(static_cast<size_t>(kSlots) * kSlotSize)
{
    for (int i = 0; i < kSlots; ++i) {
        m_vectors[i].iov_base = m_buffers.data() + static_cast<size_t>(i) * kSlotSize;
        m_vectors[i].iov_len = kSlotSize;
    }
}

int ReceiveBatch::read(int fd)
{
    // The kernel overwrites msg_namelen with the length of the sender it stored, so the headers
    // are rebuilt for each call. The vectors keep their full length.
    for (int i = 0; i < kSlots; ++i) {
        msghdr& header = m_headers[i].msg_hdr;
        header = {};
        header.msg_name = &m_senders[i];
        header.msg_namelen = sizeof m_senders[i];
        header.msg_iov = &m_vectors[i];
        header.msg_iovlen = 1;
        m_headers[i].msg_len = 0;
    }
    // Returns with what is there: no second call is needed to find the socket empty.
    const int count = ::recvmmsg(fd, m_headers.data(), kSlots, MSG_DONTWAIT, nullptr);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return 0;
    return count;
}

} // namespace quic
