#include "fileshare/sha256_digest.h"

#include <openssl/evp.h>

void Sha256Digest::Free::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

Sha256Digest::Sha256Digest()
    : m_context(EVP_MD_CTX_new())
{
    if (!m_context || EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr) != 1)
        m_context.reset();
}

Sha256Digest::~Sha256Digest() = default;

void Sha256Digest::addData(QByteArrayView data)
{
    if (m_context && m_result.isNull() && !data.isEmpty()
        && EVP_DigestUpdate(m_context.get(), data.data(), size_t(data.size())) != 1)
        m_context.reset();
}

QByteArray Sha256Digest::result()
{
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
