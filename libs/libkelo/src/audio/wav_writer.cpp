/*
 * Streams 32-bit float samples into a WAV file whose length isn't known in advance. open() writes
 * a 58-byte header with the sizes of an empty file, write() appends samples and counts the frames,
 * and close() seeks back to fill in the sizes from that count. write() fails until a file has been
 * opened, and a second open() is refused until close() has run.
 */
#include "audio/wav_writer.h"

#include "flog.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// WAV size fields are 32 bits wide, so larger totals are pinned to this value instead of wrapping.
constexpr std::uint64_t cap = std::numeric_limits<std::uint32_t>::max();

// WAV numbers are little-endian whatever the host's byte order.
void put16(char* at, std::uint16_t value) { qToLittleEndian(value, at); }
void put32(char* at, std::uint32_t value) { qToLittleEndian(value, at); }

} // namespace

WavWriter::SizeFields WavWriter::sizeFields(std::uint64_t frames, int channels)
{
    SizeFields fields;
    // Frame counts above the cap skip the multiplication, which could wrap in 64 bits. Otherwise
    // 48000 stereo frames give 48000 * 2 * 4 = 384000 bytes.
    const std::uint64_t data = frames > cap ? cap : std::min<std::uint64_t>(cap, frames * std::uint64_t(channels) * 4);
    fields.dataSize = std::uint32_t(data);
    // The RIFF size leaves out its own 8-byte id and size, so the 58 header bytes count as 50 and
    // 384000 data bytes give 384050.
    fields.riffSize = std::uint32_t(std::min<std::uint64_t>(cap, 50 + data));
    fields.frames = std::uint32_t(std::min<std::uint64_t>(cap, frames));
    return fields;
}

WavWriter::~WavWriter() { close(); }

bool WavWriter::open(const QString& path, int sampleRate, int channels)
{
    if (m_file.isOpen()) {
        FLOG_WARNING << "WAV file already open" << flog::makeField("obj", this) << flog::makeField("path", m_path);
        return false;
    }
    m_path = path;
    m_sampleRate = sampleRate;
    m_channels = channels;
    m_framesWritten = 0;
    QDir().mkpath(QFileInfo(path).absolutePath());
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        FLOG_ERROR << "failed to open WAV file" << flog::makeField("obj", this) << flog::makeField("path", path)
                   << flog::makeField("error", m_file.errorString());
        m_path.clear();
        m_sampleRate = m_channels = 0;
        return false;
    }
    char header[headerSize] = {};
    std::memcpy(header, "RIFF", 4);
    put32(header + 4, 50);
    std::memcpy(header + 8, "WAVE", 4);
    std::memcpy(header + 12, "fmt ", 4);
    put32(header + 16, 18);
    // Format 3 is IEEE float; the fmt chunk is 18 bytes long because it ends in a zero extension
    // size.
    put16(header + 20, 3);
    put16(header + 22, std::uint16_t(channels));
    put32(header + 24, std::uint32_t(sampleRate));
    put32(header + 28, std::uint32_t(sampleRate) * std::uint32_t(channels) * 4);
    put16(header + 32, std::uint16_t(channels * 4));
    put16(header + 34, 32);
    put16(header + 36, 0);
    std::memcpy(header + 38, "fact", 4);
    put32(header + 42, 4);
    put32(header + 46, 0);
    std::memcpy(header + 50, "data", 4);
    put32(header + 54, 0);
    m_file.write(header, headerSize);
    m_file.flush();
    FLOG_INFO << "opened WAV file" << flog::makeField("obj", this) << flog::makeField("path", path)
              << flog::makeField("sample_rate", sampleRate) << flog::makeField("channels", channels);
    return true;
}

bool WavWriter::write(const float* samples, std::size_t count)
{
    if (!m_file.isOpen()) {
        FLOG_WARNING << "cannot write: WAV file not open" << flog::makeField("obj", this);
        return false;
    }
    const qint64 expected = qint64(count) * 4;
    const qint64 written = m_file.write(reinterpret_cast<const char*>(samples), expected);
    if (written != expected) {
        FLOG_WARNING << "failed to write WAV data" << flog::makeField("obj", this)
                     << flog::makeField("bytes_written", written) << flog::makeField("expected", expected);
        return false;
    }
    // count covers all channels, so 960 stereo samples add 480 frames. A short write has returned
    // above and adds none.
    if (m_channels > 0)
        m_framesWritten += count / std::size_t(m_channels);
    return true;
}

void WavWriter::close()
{
    if (!m_file.isOpen())
        return;
    // The seeks below must match the offsets open() used: 4 for the RIFF size, 46 for the frame
    // count, 54 for the data size.
    const SizeFields fields = sizeFields(m_framesWritten, m_channels);
    char value[4];
    put32(value, fields.riffSize);
    m_file.seek(4);
    m_file.write(value, 4);
    put32(value, fields.frames);
    m_file.seek(46);
    m_file.write(value, 4);
    put32(value, fields.dataSize);
    m_file.seek(54);
    m_file.write(value, 4);
    m_file.flush();
    m_file.close();
    FLOG_INFO << "closed WAV file" << flog::makeField("obj", this) << flog::makeField("path", m_path)
              << flog::makeField("samples", m_framesWritten);
    m_path.clear();
    m_framesWritten = 0;
    m_sampleRate = 0;
    m_channels = 0;
}
