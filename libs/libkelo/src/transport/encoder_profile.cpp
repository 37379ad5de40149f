/*
 * Keeps encoder levels in a vector of owning pointers addressed by level index, so a position that
 * was not filled holds null and the lookups have to allow for it. The profile is also the QObject
 * parent of its levels, and setLevel() keeps that link in step with ownership.
 */
#include "transport/encoder_profile.h"

#include "flog.h"

EncoderProfile::EncoderProfile(VideoCodec::Type codec, QObject* parent)
    : QObject(parent)
    , m_codec(codec)
{
}

EncoderProfile::~EncoderProfile()
{
    // Runs before the QObject base deletes its children: each level leaves the child list as it
    // dies, so none is deleted twice.
    while (!m_levels.empty())
        m_levels.pop_back();
}

std::unique_ptr<EncoderSettings> EncoderProfile::setLevel(std::unique_ptr<EncoderSettings> level)
{
    if (!level)
        return nullptr;
    const int index = level->index();
    if (index < 0) {
        FLOG_ERROR << "encoder level with a negative index" << flog::makeField("index", index);
        return level;
    }
    if (static_cast<size_t>(index) >= m_levels.size())
        m_levels.resize(static_cast<size_t>(index) + 1);
    level->setParent(this);
    std::unique_ptr<EncoderSettings> previous = std::move(m_levels[static_cast<size_t>(index)]);
    m_levels[static_cast<size_t>(index)] = std::move(level);
    // A replaced level now belongs to the caller; if it stayed a child, the profile's destructor
    // would delete it as well.
    if (previous)
        previous->setParent(nullptr);
    return previous;
}

EncoderSettings* EncoderProfile::level(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_levels.size())
        return nullptr;
    return m_levels[static_cast<size_t>(index)].get();
}

EncoderSettings* EncoderProfile::levelForBitrate(int maxBitrate) const
{
    EncoderSettings* choice = nullptr;
    for (const auto& level : m_levels) {
        if (!level)
            continue;
        if (!choice) {
            choice = level.get();
            continue;
        }
        const int c = choice->bitrate();
        const int q = level->bitrate();
        // With levels of 300000, 800000 and 1500000 and a limit of 1000000, the choice moves from
        // the first to the second and stays there.
        if ((c > maxBitrate && q < c) || (q > c && q <= maxBitrate))
            choice = level.get();
    }
    return choice;
}
