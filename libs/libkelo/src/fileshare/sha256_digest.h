// A running SHA-256 over bytes given piece by piece, computed by the system's
// cryptography library (which uses the processor's SHA instructions where
// there are any): a download's digest keeps pace with the network.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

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
