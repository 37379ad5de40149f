// The running SHA-256 of the downloads against known digests, fed whole and in
// pieces, on the calling thread and on the hashing thread beside it.
#include "fileshare/sha256_digest.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

TEST(Sha256DigestTest, KnownDigestsWholeAndInPieces)
{
    struct Case {
        QByteArray data;
        QByteArray hex;
    };
    const Case cases[] = {
        { "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
        { "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
        { "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1" },
        { QByteArray(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0" },
    };
    for (const Case& c : cases) {
        Sha256Digest whole;
        whole.addData(c.data);
        EXPECT_EQ(whole.result().toHex(), c.hex) << c.data.left(20).toStdString();
        // The result stays the same once taken.
        EXPECT_EQ(whole.result().toHex(), c.hex);

        Sha256Digest pieces;
        for (qsizetype at = 0; at < c.data.size(); at += 4093)
            pieces.addData(QByteArrayView(c.data).sliced(at, qMin<qsizetype>(4093, c.data.size() - at)));
        EXPECT_EQ(pieces.result().toHex(), c.hex) << c.data.left(20).toStdString();

        BackgroundSha256 background;
        for (qsizetype at = 0; at < c.data.size(); at += 4093)
            background.addData(c.data.mid(at, 4093));
        EXPECT_EQ(background.result().toHex(), c.hex) << c.data.left(20).toStdString();
        EXPECT_EQ(background.result().toHex(), c.hex);
        // Nothing is added once the digest is taken.
        background.addData("more");
        EXPECT_EQ(background.result().toHex(), c.hex);
    }
}

// More than may wait at once (the caller waits for the hashing), in pieces
// the caller drops as soon as they are handed in.
TEST(Sha256DigestTest, BackgroundDigestOfMoreThanMayWait)
{
    QByteArray data(3 * qsizetype(BackgroundSha256::maxQueuedBytes) + 12345, Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char((i * 131) ^ (i >> 11));
    Sha256Digest expected;
    expected.addData(data);
    BackgroundSha256 background;
    for (qsizetype at = 0; at < data.size(); at += 1 << 20)
        background.addData(QByteArray(data.constData() + at, qMin<qsizetype>(1 << 20, data.size() - at)));
    EXPECT_EQ(background.result().toHex(), expected.result().toHex());
}

// A digest given up with pieces still waiting (a failed download) ends its thread.
TEST(Sha256DigestTest, BackgroundDigestGivenUpWhileHashing)
{
    for (int round = 0; round < 20; ++round) {
        BackgroundSha256 background;
        for (int i = 0; i < 8; ++i)
            background.addData(QByteArray(1 << 20, char(i)));
    }
    // Never started: no thread to end.
    BackgroundSha256 unused;
    EXPECT_EQ(unused.result().toHex(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

} // namespace
