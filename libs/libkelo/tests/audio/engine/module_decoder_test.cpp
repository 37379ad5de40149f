// The music module decoder as the client reaches it: the program starts
// without libopenmpt (it does not link it, as the client does not), an engine
// with devices and sounds still has none of it, and the first module loaded
// opens the decoder's library beside the engine's code and plays through it.
#include "audio/engine/module_decoder.h"
#include "core/feature_library_checks.h"
#include "log_capture.h"
#include "null_mixer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace audio_engine::testing;
using featurelibrarychecks::isMapped;
using featurelibrarychecks::mappedFiles;

namespace {

// Before main: what the program's own start loaded.
const std::string mappedAtStart = mappedFiles();

TEST(ModuleDecoderLibrary, TheFirstModuleOpensTheLibraryAndPlaysThroughIt)
{
    const std::string library = QFile::encodeName(audio_engine::moduleDecoderPath()).toStdString();
    ASSERT_FALSE(library.empty());
    EXPECT_FALSE(isMapped(mappedAtStart, "libopenmpt"));
    EXPECT_FALSE(isMapped(mappedAtStart, library));
    LogCapture::instance().clear();

    const HSTREAM mixer = engine_test::playingNullMixer();
    ASSERT_NE(mixer, 0u) << BASS_ErrorGetCode();
    // A device playing a sound is not a module: still nothing of the decoder.
    EXPECT_GT(engine_test::peakOfTone(mixer), 0.1f);
    EXPECT_FALSE(isMapped(mappedFiles(), "libopenmpt"));
    EXPECT_EQ(LogCapture::instance().count("opened the music module decoder's library"), 0u);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("tiny.mod"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const auto module = engine_test::tinyModule();
    file.write(reinterpret_cast<const char*>(module.data()), qint64(module.size()));
    file.close();

    const HMUSIC music = BASS_MusicLoad(0, QFile::encodeName(path).constData(), 0, 0, BASS_MUSIC_DECODE, 0);
    ASSERT_NE(music, 0u) << BASS_ErrorGetCode() << audio_engine::moduleDecoderError().toStdString();
    const auto opened = LogCapture::instance().withMessage("opened the music module decoder's library");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].field("path"), library);
    const std::string mapped = mappedFiles();
    EXPECT_TRUE(isMapped(mapped, library));
    EXPECT_TRUE(isMapped(mapped, "libopenmpt"));

    // Played on the device: the instrument's note opens the song.
    ASSERT_TRUE(BASS_Mixer_StreamAddChannel(mixer, music, 0));
    advanceClock(500);
    const std::vector<float> played = takeNullOutput("spk");
    ASSERT_EQ(played.size(), 500u * 48 * 2);
    EXPECT_GT(engine_test::peakOf(played), 0.01f);
    EXPECT_EQ(BASS_ChannelIsActive(music), BASS_ACTIVE_PLAYING);

    // The library stays open: a bad module is refused by the decoder as
    // before, nothing is opened again.
    const std::uint8_t garbage[64] = { 1, 2, 3 };
    EXPECT_EQ(BASS_MusicLoad(1, garbage, 0, sizeof garbage, 0, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEFORM);
    EXPECT_EQ(LogCapture::instance().count("opened the music module decoder's library"), 1u);
    EXPECT_TRUE(audio_engine::moduleDecoderError().isEmpty());
    resetEngine(Backend::Null);
}

} // namespace
