// A named encoder's ordered levels: each level sits at the position of its
// index and is a child of the profile, so a level leads back to its profile.
#pragma once

#include "transport/encoder_settings.h"

#include <QObject>
#include <memory>
#include <vector>

class EncoderProfile : public QObject {
    Q_OBJECT

public:
    EncoderProfile(VideoCodec::Type codec, QObject* parent = nullptr);
    // Destroys the levels from the last position to the first.
    ~EncoderProfile() override;

    VideoCodec::Type codec() const { return m_codec; }

    // Stores |level| at the position of its index (growing the vector with
    // empty positions) and hands back the level it replaces, if any. A level
    // with a negative index is handed back unstored, with an error record.
    std::unique_ptr<EncoderSettings> setLevel(std::unique_ptr<EncoderSettings> level);

    // Null for an index outside the vector or at an empty position.
    EncoderSettings* level(int index) const;
    int levelSlots() const { return static_cast<int>(m_levels.size()); }

    // The level with the highest bitrate not above |maxBitrate|; the lowest
    // bitrate when all are above; the lower position between equal bitrates.
    // Null without levels.
    EncoderSettings* levelForBitrate(int maxBitrate) const;

private:
    const VideoCodec::Type m_codec;
    std::vector<std::unique_ptr<EncoderSettings>> m_levels;
};
