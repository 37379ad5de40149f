/*
 * Checks the audio block type and the pipeline stage list through their static helpers, with no
 * engine or device running. Small mono, stereo and zero-channel blocks go through the channel
 * conversion, which is expected to duplicate, average, share or fall back to silence. The stage
 * part pins numbers, names and descriptions, including a value just past the last stage.
 */
#include "audio/audio_data.h"
#include "audio/audio_pipeline_stage.h"

#include <gtest/gtest.h>

TEST(AudioData, DefaultsAndFrames)
{
    AudioData block;
    EXPECT_TRUE(block.samples.isEmpty());
    EXPECT_EQ(block.sampleRate, 48000);
    EXPECT_EQ(block.numChannels, 1);
    EXPECT_TRUE(block.silent);
    block.samples = QList<float>(1920, 0.0f);
    block.numChannels = 2;
    // The list holds interleaved samples, so 1920 of them in 2 channels are 960 frames.
    EXPECT_EQ(block.numFrames(), 960);
    block.numChannels = 0;
    // With zero channels the frame count has to be 0; a plain division by the channel count would
    // fail here.
    EXPECT_EQ(block.numFrames(), 0);
}

TEST(AudioData, ConvertChannels)
{
    AudioData mono;
    for (int i = 0; i < 960; ++i)
        mono.samples.append(static_cast<float>(i));
    AudioData stereo;
    stereo.numChannels = 2;
    for (int i = 0; i < 960; ++i)
        stereo.samples << 1.0f << static_cast<float>(i);
    AudioData none;
    none.numChannels = 0;
    none.samples = { 1, 2, 3 };

    const QList<float> up = AudioData::convertChannels(mono, 2);
    ASSERT_EQ(up.size(), 1920);
    EXPECT_EQ(up[2 * 7], 7.0f);
    EXPECT_EQ(up[2 * 7 + 1], 7.0f);

    const QList<float> down = AudioData::convertChannels(stereo, 1);
    ASSERT_EQ(down.size(), 960);
    // Left is 1 and right is the frame index, so frame 9 averages to (1 + 9) / 2 = 5.
    EXPECT_EQ(down[9], (1.0f + 9.0f) * 0.5f);

    // The same count shares the very list.
    const QList<float> same = AudioData::convertChannels(stereo, 2);
    EXPECT_EQ(same.constData(), stereo.samples.constData());

    struct Case {
        const AudioData* block;
        int channels;
        qsizetype size;
    };
    // Conversions other than 1 to 2, 2 to 1 or equal counts keep the length but lose the sound:
    // 960 frames become 960 * 3 = 2880 or 960 * 6 = 5760 zeros. A block without channels has no
    // frames and gives an empty list.
    const Case silentCases[] = { { &none, 2, 0 }, { &none, 1, 0 }, { &mono, 3, 2880 }, { &stereo, 6, 5760 } };
    for (const auto& c : silentCases) {
        const QList<float> out = AudioData::convertChannels(*c.block, c.channels);
        EXPECT_EQ(out.size(), c.size) << c.channels;
        for (float v : out)
            ASSERT_EQ(v, 0.0f);
    }
}

TEST(AudioPipelineStage, NamesAndDescriptions)
{
    const QVariantList stages = AudioPipelineStage::stages();
    ASSERT_EQ(stages.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(stages[i].toInt(), i);
        EXPECT_EQ(stages[i].typeId(), QMetaType::Int);
    }
    EXPECT_EQ(AudioPipelineStage().allStages(), stages);
    EXPECT_EQ(AudioPipelineStage::name(AudioPipelineStage::WebRTCAudioProcessor), "WebRTCAudioProcessor");
    EXPECT_EQ(AudioPipelineStage::name(AudioPipelineStage::None), "None");
    EXPECT_EQ(AudioPipelineStage::name(static_cast<AudioPipelineStage::Type>(7)), "invalid");
    EXPECT_EQ(AudioPipelineStage::describe(AudioPipelineStage::LevelAttenuation),
        "After we lower the volume to compensate for the added loudness (from AGC2).");
    EXPECT_EQ(AudioPipelineStage::describe(AudioPipelineStage::None), "Hear no evil.");
    EXPECT_EQ(AudioPipelineStage::describe(static_cast<AudioPipelineStage::Type>(7)),
        "Oups! This not supposed to happen you know..");
}
