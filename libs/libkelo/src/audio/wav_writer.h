// Writes 32-bit float WAV files incrementally; the header's size fields are
// completed when the file is closed.
#pragma once

#include <QFile>
#include <QString>
#include <cstdint>

class WavWriter {
public:
    static constexpr int headerSize = 58;

    struct SizeFields {
        std::uint32_t riffSize = 0;
        std::uint32_t frames = 0;
        std::uint32_t dataSize = 0;
    };
    // The header's size fields for |frames| frames of |channels| channels, each
    // capped at 0xFFFFFFFF.
    static SizeFields sizeFields(std::uint64_t frames, int channels);

    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool open(const QString& path, int sampleRate, int channels);
    bool write(const float* samples, std::size_t count);
    void close();

    bool isOpen() const { return m_file.isOpen(); }
    QString path() const { return m_path; }
    std::uint64_t framesWritten() const { return m_framesWritten; }

private:
    QFile m_file;
    QString m_path;
    std::uint64_t m_framesWritten = 0;
    int m_sampleRate = 0;
    int m_channels = 0;
};
