// A running SHA-256 over bytes given piece by piece, computed by the system's
// cryptography library (which uses the processor's SHA instructions where
// there are any): a download's digest keeps pace with the network.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

struct evp_md_ctx_st;

class Sha256Digest {
public:
    Sha256Digest();
    ~Sha256Digest();
    Sha256Digest(const Sha256Digest&) = delete;
    Sha256Digest& operator=(const Sha256Digest&) = delete;

    void addData(QByteArrayView data);
    // The 32 bytes of the digest of everything added; the digest ends with it.
    QByteArray result();

private:
    struct Free {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, Free> m_context;
    QByteArray m_result;
};

// The same digest worked out on a thread of its own ("download-sha256"),
// started with the first piece, so that the thread receiving a download goes
// on reading and writing while its pieces are hashed. The pieces are shared,
// not copied; at most |maxQueuedBytes| wait, beyond that addData waits for
// the hashing. Any one thread at a time may call it.
class BackgroundSha256 {
public:
    static constexpr std::size_t maxQueuedBytes = 16 * 1024 * 1024;

    BackgroundSha256();
    ~BackgroundSha256();
    BackgroundSha256(const BackgroundSha256&) = delete;
    BackgroundSha256& operator=(const BackgroundSha256&) = delete;

    void addData(const QByteArray& data);
    // The 32 bytes of the digest of everything added, once every piece is
    // hashed; the digest ends with it.
    QByteArray result();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_pieces;
    std::size_t m_queuedBytes = 0;
    bool m_ending = false;
    // Used by the hashing thread while it runs, by the caller before and after.
    Sha256Digest m_digest;
    QByteArray m_result;
    std::thread m_thread;
};
