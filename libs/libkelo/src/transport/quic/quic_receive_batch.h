// Reads what a UDP socket holds in as few system calls as it can: up to
// kSlots datagrams per call, each with its sender, without blocking. One
// batch serves every socket of an event thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <sys/socket.h>
#include <vector>

namespace quic {

class ReceiveBatch {
public:
    static constexpr int kSlots = 8;
    // Room for the largest UDP payload a peer may send.
    static constexpr size_t kSlotSize = 65536;

    ReceiveBatch();
    ReceiveBatch(const ReceiveBatch&) = delete;
    ReceiveBatch& operator=(const ReceiveBatch&) = delete;

    // Reads up to kSlots datagrams from |fd|: how many, 0 when there is none, or -1
    // with errno set when the socket reports an error before any datagram.
    int read(int fd);

    const uint8_t* data(int slot) const { return m_buffers.data() + static_cast<size_t>(slot) * kSlotSize; }
    size_t length(int slot) const { return m_headers[slot].msg_len; }
    const sockaddr_storage& sender(int slot) const { return m_senders[slot]; }
    socklen_t senderLength(int slot) const { return m_headers[slot].msg_hdr.msg_namelen; }

private:
    std::vector<uint8_t> m_buffers;
    std::array<iovec, kSlots> m_vectors {};
    std::array<sockaddr_storage, kSlots> m_senders {};
    std::array<mmsghdr, kSlots> m_headers {};
};

} // namespace quic
