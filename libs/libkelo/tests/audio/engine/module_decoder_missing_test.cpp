// A music module decoder library that cannot be opened (a file of that name
// that is no library): every module is refused as an unreadable one is, the
// engine and its other sounds play on, and the library's error is logged
// once, with its path and reason.
#include "audio/engine/module_decoder.h"
#include "core/feature_library_checks.h"
#include "log_capture.h"
#include "null_mixer.h"

#include <gtest/gtest.h>

using namespace audio_engine::testing;

namespace {

TEST(ModuleDecoderLibraryMissing, EveryModuleIsRefusedAsUnreadable)
{
    const featurelibrarychecks::NonLibrary library(QStringLiteral("libkelo_openmpt.so"));
    const QString& path = library.path;
    ASSERT_FALSE(path.isEmpty());
    audio_engine::setModuleDecoderPathForTesting(path);
    LogCapture::instance().clear();

    const HSTREAM mixer = engine_test::playingNullMixer();
    ASSERT_NE(mixer, 0u) << BASS_ErrorGetCode();

    const auto module = engine_test::tinyModule();
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(BASS_MusicLoad(1, module.data(), 0, static_cast<DWORD>(module.size()), BASS_MUSIC_DECODE, 0), 0u);
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEFORM);
    }
    EXPECT_TRUE(audio_engine::moduleDecoderError().contains(QStringLiteral("invalid ELF header")))
        << audio_engine::moduleDecoderError().toStdString();

    // The other sounds play as ever.
    EXPECT_GT(engine_test::peakOfTone(mixer), 0.1f);

    // Tried once, remembered: one record of the library's error.
    featurelibrarychecks::expectOneRefusal(LogCapture::instance().records(),
        "the music module decoder's library cannot be opened: no music module can be played", path);
    EXPECT_EQ(LogCapture::instance().count("opened the music module decoder's library"), 0u);
    resetEngine(Backend::Null);
}

} // namespace
