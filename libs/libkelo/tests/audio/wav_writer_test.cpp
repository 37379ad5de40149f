// The float WAV writer: header fields, a second open, partial frames, files
// that cannot be created and the capped size fields of very long files.
#include "audio/wav_writer.h"
#include "log_capture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Reads a header field at a byte offset; the offsets need not be aligned, which qFromLittleEndian
// allows for raw pointers. The whole field must lie inside bytes.
std::uint32_t u32(const QByteArray& bytes, int at) { return qFromLittleEndian<std::uint32_t>(bytes.constData() + at); }
std::uint16_t u16(const QByteArray& bytes, int at) { return qFromLittleEndian<std::uint16_t>(bytes.constData() + at); }

// Reads through a handle of its own, so it also shows what is on disk while the writer still has
// the file open. A file that can't be opened gives an empty array, which the size checks then
// catch.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// Checks each header field by its offset. The header takes 58 bytes: 12 for RIFF and WAVE, 26 for
// the fmt chunk, 12 for fact and 8 for the data chunk's head.
TEST(WavWriterTest, OneSecondOfStereoGivesTheCompletedHeader)
{
    QTemporaryDir dir;
    // Neither a nor b exists yet, so open() has to create both folders.
    const QString path = dir.filePath("a/b/one.wav");
    LogCapture log;
    WavWriter writer;
    ASSERT_TRUE(writer.open(path, 48000, 2));
    // With no data yet the RIFF size is 58 - 8 = 50, as the field leaves out its own four bytes
    // and the tag before it.
    EXPECT_EQ(u32(readAll(path), 4), 50u) << "size fields hold their open values while open";
    // 1920 floats are 960 stereo frames, so 50 writes give 48000 frames or 48000 * 2 * 4 = 384000
    // bytes. The ramp makes neighbouring samples differ, so a shifted or swapped one would show.
    std::vector<float> block(1920);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = float(i) / 1920.0f;
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(writer.write(block.data(), block.size()));
    EXPECT_EQ(writer.framesWritten(), 48000u);
    writer.close();
    EXPECT_TRUE(writer.path().isEmpty());

    const QByteArray bytes = readAll(path);
    ASSERT_EQ(bytes.size(), 58 + 384000);
    EXPECT_EQ(bytes.left(4), "RIFF");
    EXPECT_EQ(u32(bytes, 4), 384000u + 50);
    EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(bytes, 16), 18u);
    // Format 3 is IEEE float. Such a fmt chunk has 18 bytes, ending in an extension size of 0, and
    // comes with a fact chunk that holds the frame count.
    EXPECT_EQ(u16(bytes, 20), 3);
    EXPECT_EQ(u16(bytes, 22), 2);
    EXPECT_EQ(u32(bytes, 24), 48000u);
    EXPECT_EQ(u32(bytes, 28), 48000u * 2 * 4);
    EXPECT_EQ(u16(bytes, 32), 8);
    EXPECT_EQ(u16(bytes, 34), 32);
    EXPECT_EQ(u16(bytes, 36), 0);
    EXPECT_EQ(bytes.mid(38, 4), "fact");
    EXPECT_EQ(u32(bytes, 42), 4u);
    EXPECT_EQ(u32(bytes, 46), 48000u);
    EXPECT_EQ(bytes.mid(50, 4), "data");
    EXPECT_EQ(u32(bytes, 54), 384000u);
    float second;
    // Copied out because the sample's address need not be aligned for a float. It is the right
    // channel of the first frame.
    std::memcpy(&second, bytes.constData() + 58 + 4, 4);
    EXPECT_EQ(second, block[1]);
    ASSERT_EQ(log.withMessage("closed WAV file").size(), 1u);
    EXPECT_EQ(log.withMessage("closed WAV file")[0].field("samples"), "48000");
}

TEST(WavWriterTest, SecondOpenFailsAndLeavesTheFirstFile)
{
    QTemporaryDir dir;
    LogCapture log;
    WavWriter writer;
    const QString first = dir.filePath("first.wav");
    ASSERT_TRUE(writer.open(first, 48000, 2));
    const float samples[7] = { 1, 2, 3, 4, 5, 6, 7 };
    ASSERT_TRUE(writer.write(samples, 7));
    EXPECT_EQ(writer.framesWritten(), 3u) << "7 floats of stereo are 3 whole frames";
    EXPECT_FALSE(writer.open(dir.filePath("second.wav"), 44100, 1));
    EXPECT_EQ(log.withMessage("WAV file already open").size(), 1u);
    EXPECT_FALSE(QFile::exists(dir.filePath("second.wav")));
    EXPECT_EQ(writer.path(), first);
    writer.close();
    const QByteArray bytes = readAll(first);
    // All seven floats reach the file, 28 bytes, while the header counts whole frames only: 3
    // frames and 3 * 2 * 4 = 24 bytes of data.
    EXPECT_EQ(bytes.size(), 58 + 28);
    EXPECT_EQ(u32(bytes, 24), 48000u);
    EXPECT_EQ(u32(bytes, 46), 3u);
    EXPECT_EQ(u32(bytes, 54), 24u);
}

TEST(WavWriterTest, FailuresAreReported)
{
    QTemporaryDir dir;
    LogCapture log;
    WavWriter writer;
    const float sample = 0.5f;
    EXPECT_FALSE(writer.write(&sample, 1));
    EXPECT_EQ(log.withMessage("cannot write: WAV file not open").size(), 1u);
    writer.close(); // nothing to close

    // A file where a folder should be created.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(writer.open(dir.filePath("blocker/sub/x.wav"), 48000, 2));
    const auto errors = log.withMessage("failed to open WAV file");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].level, flog::ERRO);
    EXPECT_FALSE(writer.isOpen());
    // The writer is usable afterwards.
    EXPECT_TRUE(writer.open(dir.filePath("ok.wav"), 48000, 2));
}

// Tests the size arithmetic alone, with no file written, so sizes past 4 GiB cost nothing. Each
// field is capped on its own at the largest 32-bit value.
TEST(WavWriterTest, SizeFieldsAreCappedPastFourGibibytes)
{
    struct Case {
        std::uint64_t frames;
        int channels;
        WavWriter::SizeFields expected;
    };
    // In the third case the data takes 536870907 * 8 = 4294967256 bytes, which fits, but 50 more
    // pass 4294967295, so only the RIFF size is capped. Five frames more make the data exactly
    // 2^32 bytes, one too many for its field. The last case also overflows the frame count.
    const Case cases[] = {
        { 0, 2, { 50, 0, 0 } },
        { 48000, 2, { 384050, 48000, 384000 } },
        { 536870907, 2, { 0xFFFFFFFFu, 536870907, 4294967256u } }, // data fits, RIFF size does not
        { 536870912, 2, { 0xFFFFFFFFu, 536870912, 0xFFFFFFFFu } },
        { 0x100000000ull, 1, { 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu } },
    };
    for (const auto& c : cases) {
        const auto f = WavWriter::sizeFields(c.frames, c.channels);
        EXPECT_EQ(f.riffSize, c.expected.riffSize) << c.frames;
        EXPECT_EQ(f.frames, c.expected.frames) << c.frames;
        EXPECT_EQ(f.dataSize, c.expected.dataSize) << c.frames;
    }
}
