/*
 * Computes SHA-256 piece by piece through OpenSSL, either on the calling thread or on a worker
 * thread fed from a queue. In the threaded class one mutex guards the queue, its byte count and
 * the ending flag, and one condition variable serves both sides: the worker waits for pieces,
 * addData for room. Joining the worker is what lets the caller read the digest afterwards without
 * a lock.
 */
#include "fileshare/sha256_digest.h"

#include <openssl/evp.h>
#include <pthread.h>

void Sha256Digest::Free::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

Sha256Digest::Sha256Digest()
    : m_context(EVP_MD_CTX_new())
{
    // A null context marks failure from here on: later data is ignored and result() comes out
    // empty.
    if (!m_context || EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr) != 1)
        m_context.reset();
}

Sha256Digest::~Sha256Digest() = default;

void Sha256Digest::addData(QByteArrayView data)
{
    // One failed update drops the context, so the digest of only part of the data is never
    // returned. Data added after result() is ignored.
    if (m_context && m_result.isNull() && !data.isEmpty()
        && EVP_DigestUpdate(m_context.get(), data.data(), size_t(data.size())) != 1)
        m_context.reset();
}

QByteArray Sha256Digest::result()
{
    // Null means "not finished yet". The failure value below is empty but not null, so the context
    // is finalized at most once.
    if (!m_result.isNull())
        return m_result;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest is empty, and matches no checksum.
    if (m_context && EVP_DigestFinal_ex(m_context.get(), digest, &length) == 1)
        m_result = QByteArray(reinterpret_cast<const char*>(digest), int(length));
    else
        m_result = QByteArray("");
    return m_result;
}

BackgroundSha256::BackgroundSha256() = default;

BackgroundSha256::~BackgroundSha256()
{
    if (!m_thread.joinable())
        return;
    {
        // What still waits is not worth hashing.
        const std::lock_guard lock(m_mutex);
        // The worker finishes the piece it holds, then finds the queue empty and returns; a
        // std::thread destroyed while still joinable would end the process.
        m_ending = true;
        for (const QByteArray& piece : m_pieces)
            m_queuedBytes -= std::size_t(piece.size());
        m_pieces.clear();
    }
    m_changed.notify_all();
    m_thread.join();
}

void BackgroundSha256::addData(const QByteArray& data)
{
    // After result() the thread has been joined; without the check on m_result a late piece would
    // start it anew.
    if (data.isEmpty() || !m_result.isNull())
        return;
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
    std::unique_lock lock(m_mutex);
    // The limit is tested before the piece is added: with 15 MiB queued, a 4 MiB piece still goes
    // in and makes 19. A piece larger than the whole limit therefore cannot wait forever.
    m_changed.wait(lock, [this] { return m_queuedBytes < maxQueuedBytes; });
    m_pieces.push_back(data);
    m_queuedBytes += std::size_t(data.size());
    lock.unlock();
    m_changed.notify_all();
}

QByteArray BackgroundSha256::result()
{
    if (!m_result.isNull())
        return m_result;
    // Without any data no thread was started, and the result is the digest of zero bytes.
    if (m_thread.joinable()) {
        {
            const std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    m_result = m_digest.result();
    return m_result;
}

void BackgroundSha256::run()
{
    pthread_setname_np(pthread_self(), "download-sha256");
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Ending alone does not stop the loop: pieces still queued are hashed first, which
        // result() relies on.
        m_changed.wait(lock, [this] { return m_ending || !m_pieces.empty(); });
        if (m_pieces.empty())
            return;
        const QByteArray piece = std::move(m_pieces.front());
        m_pieces.pop_front();
        // Hashing runs unlocked so that addData can queue meanwhile.
        lock.unlock();
        m_digest.addData(piece);
        lock.lock();
        // Subtracted only after hashing, so the piece in work counts towards the limit too.
        m_queuedBytes -= std::size_t(piece.size());
        m_changed.notify_all();
    }
}
