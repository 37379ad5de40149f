/*
 * Keeps encoder profiles and bandwidth profiles in two maps keyed by UTF-8 name, and turns a
 * profile name, a quality and a participant count into one encoder level. A lookup has two stages:
 * the bandwidth profile yields an encoder profile name and a level number, which then pick the
 * level out of the other map. Only names link the stages, so a replaced encoder profile counts
 * from the next lookup on. Callers get plain pointers to levels, which die with their encoder
 * profile. The saving mode is stored and announced here, but the lookups do not read it.
 */
#include "transport/bandwidth_manager.h"

#include "flog.h"

#include <iterator>
#include <vector>

namespace {

// One step of an encoder profile. Its number is not stored: it follows from the position in the
// list, counted from 1.
struct Level {
    int bitrate;
    int fps;
    // 0x0: the capture keeps its own size.
    QSize frameSize;
};

// Table form of an encoder profile; |codec| is text that VideoCodec::fromString turns into the
// enum while loading.
struct BuiltInEncoderProfile {
    const char* name;
    const char* codec;
    std::vector<Level> levels; // levels 1, 2, ...
};

// One rule: from |threshold| participants up to the next higher threshold of the same quality, use
// level |level| of |encoderProfile|. |level| counts from 1, like the numbers given out in
// loadBuiltInEncoderProfiles.
struct Row {
    const char* quality;
    int threshold;
    const char* encoderProfile;
    int level;
};

// Rows of several qualities share one list. addEntry files them by quality and threshold, so their
// order would matter only for two rows with both in common, where the later one wins.
struct BuiltInBandwidthProfile {
    const char* name;
    std::vector<Row> rows;
};

// The camera levels of both aspects share their bitrates and rates; only the
// frame sizes differ.
struct CameraLevel {
    int bitrate;
    int fps;
    QSize fourByThree;
    QSize sixteenByNine;
};

// The position decides the level number: the first line is level 1, the last level 16. Inserting
// or removing a line in the middle renumbers those after it, and the rows in
// loadBuiltInBandwidthProfiles would then select other settings. Bitrates ascend; from level 10
// on, frame size and rate stay the same and only the bitrate grows.
const CameraLevel webcamLevels[] = {
    { 16000, 11, { 192, 144 }, { 384, 216 } },
    { 40000, 12, { 256, 192 }, { 512, 288 } },
    { 64000, 12, { 320, 240 }, { 640, 360 } },
    { 88000, 14, { 320, 240 }, { 640, 360 } },
    { 112000, 17, { 320, 240 }, { 640, 360 } },
    { 136000, 17, { 320, 240 }, { 640, 360 } },
    { 160000, 18, { 320, 240 }, { 640, 360 } },
    { 200000, 20, { 384, 288 }, { 768, 432 } },
    { 240000, 24, { 448, 336 }, { 896, 504 } },
    { 496000, 30, { 640, 480 }, { 1280, 720 } },
    { 541091, 30, { 640, 480 }, { 1280, 720 } },
    { 595200, 30, { 640, 480 }, { 1280, 720 } },
    { 661333, 30, { 640, 480 }, { 1280, 720 } },
    { 744000, 30, { 640, 480 }, { 1280, 720 } },
    { 850286, 30, { 640, 480 }, { 1280, 720 } },
    { 960000, 30, { 640, 480 }, { 1280, 720 } },
};

// The first |count| camera levels at one aspect.
std::vector<Level> webcamLevelsAt(bool sixteenByNine, std::size_t count = std::size(webcamLevels))
{
    std::vector<Level> levels;
    // A |count| beyond the table is cut to the table's size. With 3, as for webcam.vp9, the list
    // ends at 64000, so rows that name that profile have to stay within levels 1 to 3.
    for (std::size_t i = 0; i < count && i < std::size(webcamLevels); ++i) {
        const CameraLevel& level = webcamLevels[i];
        levels.push_back({ level.bitrate, level.fps, sixteenByNine ? level.sixteenByNine : level.fourByThree });
    }
    return levels;
}

// Fills each profile completely before handing it to the manager, because addEncoderProfile
// announces it at once.
void loadBuiltInEncoderProfiles(BandwidthManager& manager)
{
    const BuiltInEncoderProfile profiles[] = {
        { "actioncam.vp8", "vp8", { { 480000, 30, {} }, { 960000, 30, {} }, { 1920000, 30, {} } } },
        { "screenshare.vp8", "vp8",
            { { 800000, 6, {} }, { 1440000, 10, {} }, { 2240000, 15, {} }, { 3040000, 20, {} }, { 3840000, 25, {} },
                { 4640000, 30, {} }, { 8000000, 30, {} } } },
        { "wasm.screenshare.vp8", "vp8", { { 800000, 2, {} }, { 2240000, 15, {} } } },
        { "webcam-16-9.vp8", "vp8", webcamLevelsAt(true) },
        { "webcam.vp8", "vp8", webcamLevelsAt(false) },
        { "webcam.vp9", "vp9", webcamLevelsAt(false, 3) },
    };
    for (const BuiltInEncoderProfile& built : profiles) {
        const VideoCodec::Type codec = VideoCodec::fromString(QString::fromLatin1(built.codec));
        auto profile = std::make_unique<EncoderProfile>(codec);
        // Starts at 1 to match the level numbers in the rows; 0 is the index of the selector's
        // fallback settings.
        int index = 1;
        for (const Level& level : built.levels) {
            // The profile is also passed as the QObject parent: getCappedEncSettings gets from a
            // level back to its sibling levels through parent().
            profile->setLevel(std::make_unique<EncoderSettings>(
                index++, codec, level.bitrate, level.fps, level.frameSize, false, profile.get()));
        }
        manager.addEncoderProfile(QString::fromLatin1(built.name), std::move(profile));
    }
}

// Encoder profiles are only named here and get resolved at lookup, so a misspelled name or a level
// number out of range shows up as a warning in getEncSettings, not while loading. Worked example:
// "default.webcam", "normal", 14 participants falls between thresholds 13 and 16, so the row for
// 13 applies: webcam.vp8 level 9, which is 240000 at 24 fps and 448x336. Qualities with a single
// row at threshold 1, such as "vip", keep their level at any participant count.
void loadBuiltInBandwidthProfiles(BandwidthManager& manager)
{
    const BuiltInBandwidthProfile profiles[] = {
        { "actioncam",
            {
                { "high", 1, "actioncam.vp8", 3 },
                { "low", 1, "actioncam.vp8", 1 },
                { "medium", 1, "actioncam.vp8", 2 },
            } },
        { "default.webcam",
            {
                { "normal", 1, "webcam.vp8", 16 },
                { "normal", 7, "webcam.vp8", 15 },
                { "normal", 8, "webcam.vp8", 14 },
                { "normal", 9, "webcam.vp8", 13 },
                { "normal", 10, "webcam.vp8", 12 },
                { "normal", 11, "webcam.vp8", 11 },
                { "normal", 12, "webcam.vp8", 10 },
                { "normal", 13, "webcam.vp8", 9 },
                { "normal", 16, "webcam.vp8", 8 },
                { "normal", 20, "webcam.vp8", 6 },
                { "normal", 30, "webcam.vp8", 5 },
                { "normal", 40, "webcam.vp8", 4 },
                { "normal", 60, "webcam.vp8", 2 },
                { "normal", 80, "webcam.vp9", 1 },
                { "sixteen-by-nine", 1, "webcam-16-9.vp8", 16 },
                { "sixteen-by-nine", 7, "webcam-16-9.vp8", 15 },
                { "sixteen-by-nine", 8, "webcam-16-9.vp8", 14 },
                { "sixteen-by-nine", 9, "webcam-16-9.vp8", 13 },
                { "sixteen-by-nine", 10, "webcam-16-9.vp8", 12 },
                { "sixteen-by-nine", 11, "webcam-16-9.vp8", 11 },
                { "sixteen-by-nine", 12, "webcam-16-9.vp8", 10 },
                { "sixteen-by-nine", 13, "webcam-16-9.vp8", 9 },
                { "sixteen-by-nine", 16, "webcam-16-9.vp8", 8 },
                { "sixteen-by-nine", 20, "webcam-16-9.vp8", 6 },
                { "sixteen-by-nine", 30, "webcam-16-9.vp8", 5 },
                { "sixteen-by-nine", 40, "webcam-16-9.vp8", 4 },
                { "sixteen-by-nine", 60, "webcam-16-9.vp8", 2 },
                { "sixteen-by-nine", 80, "webcam-16-9.vp8", 1 },
                { "sixteen-by-nine-vip", 1, "webcam-16-9.vp8", 16 },
                { "vip", 1, "webcam.vp8", 16 },
            } },
        { "low.webcam",
            {
                { "normal", 1, "webcam.vp8", 10 },
                { "normal", 4, "webcam.vp8", 9 },
                { "normal", 8, "webcam.vp8", 8 },
                { "normal", 16, "webcam.vp8", 7 },
                { "normal", 20, "webcam.vp8", 5 },
                { "normal", 30, "webcam.vp8", 3 },
                { "normal", 40, "webcam.vp8", 2 },
                { "normal", 80, "webcam.vp9", 1 },
                { "vip", 1, "webcam.vp8", 12 },
            } },
        { "screenshare",
            {
                { "high", 1, "screenshare.vp8", 4 },
                { "low", 1, "screenshare.vp8", 1 },
                { "medium", 1, "screenshare.vp8", 3 },
                { "xxx-high", 1, "screenshare.vp8", 7 },
            } },
        { "ultra-low-static.webcam",
            {
                { "normal", 1, "webcam.vp9", 2 },
                { "vip", 1, "webcam.vp8", 9 },
            } },
        { "ultra-low.webcam",
            {
                { "normal", 1, "webcam.vp8", 8 },
                { "normal", 2, "webcam.vp8", 7 },
                { "normal", 4, "webcam.vp8", 6 },
                { "normal", 8, "webcam.vp8", 5 },
                { "normal", 16, "webcam.vp9", 3 },
                { "normal", 20, "webcam.vp9", 2 },
                { "normal", 30, "webcam.vp8", 2 },
                { "normal", 100, "webcam.vp8", 1 },
                { "vip", 1, "webcam.vp8", 9 },
            } },
        { "wasm.screenshare",
            {
                { "low", 1, "wasm.screenshare.vp8", 1 },
                { "medium", 1, "wasm.screenshare.vp8", 2 },
            } },
    };
    for (const BuiltInBandwidthProfile& built : profiles) {
        auto profile = std::make_unique<BandwidthProfile>();
        for (const Row& row : built.rows)
            profile->addEntry(
                QString::fromLatin1(row.quality), row.threshold, QString::fromLatin1(row.encoderProfile), row.level);
        manager.addBandwidthProfile(QString::fromLatin1(built.name), std::move(profile));
    }
}

} // namespace

// With |skipBuiltInProfiles| both maps start empty, and getEncSettings returns null until profiles
// are added.
BandwidthManager::BandwidthManager(bool skipBuiltInProfiles, Mode initialMode, QObject* parent)
    : QObject(parent)
    , m_mode(initialMode == Invalid ? Normal : initialMode)
{
    if (skipBuiltInProfiles)
        return;
    loadBuiltInEncoderProfiles(*this);
    loadBuiltInBandwidthProfiles(*this);
}

BandwidthManager::~BandwidthManager()
{
    // Destroying the encoder profiles destroys their levels, and a BandwidthSettingsSelector
    // reacts to that by calling getEncSettings again. With the bandwidth profiles already gone,
    // that call ends at the first stage and never searches the encoder map while it is being
    // cleared.
    m_bandwidthProfiles.clear();
    m_encoderProfiles.clear();
}

void BandwidthManager::addEncoderProfile(const QString& name, std::unique_ptr<EncoderProfile> profile)
{
    // Checked before the map is touched, since operator[] would leave a null entry behind for a
    // refused name.
    if (!profile) {
        FLOG_ERROR << "cannot add null encoder profile" << flog::makeField("name", name);
        return;
    }
    // The old profile (and its levels) goes at once, before anyone hears of
    // the new one.
    std::unique_ptr<EncoderProfile>& slot = m_encoderProfiles[name.toUtf8()];
    // The new profile must be in the slot before the old one dies. The old levels emit
    // destroyed(), and a selector that looks up again from that signal has to find the new level,
    // not the one being deleted.
    std::unique_ptr<EncoderProfile> previous = std::exchange(slot, std::move(profile));
    previous.reset();
    emit encoderProfileChanged(name);
}

void BandwidthManager::addBandwidthProfile(const QString& name, std::unique_ptr<BandwidthProfile> profile)
{
    if (!profile) {
        FLOG_ERROR << "cannot add null bandwidth profile" << flog::makeField("name", name);
        return;
    }
    FLOG_DEBUG << "adding bandwidth profile" << flog::makeField("bandwidthProfileName", name);
    // Drops an earlier profile of this name in place. Lookup results survive this, because
    // findProfileEntry returns entries by value; pointers from bandwidthProfileByName do not.
    m_bandwidthProfiles[name.toUtf8()] = std::move(profile);
    emit bandwidthProfileChanged(name);
}

// The manager keeps ownership: the pointer holds until |name| is added again or the manager is
// destroyed. An unknown name gives null without a log record.
EncoderProfile* BandwidthManager::encoderProfileByName(const QString& name) const
{
    const auto found = m_encoderProfiles.find(name.toUtf8());
    if (found == m_encoderProfiles.end())
        return nullptr;
    if (!found->second) {
        FLOG_ERROR << "encoder profile entry exists but the pointer is null" << flog::makeField("encProfileName", name);
        return nullptr;
    }
    return found->second.get();
}

BandwidthProfile* BandwidthManager::bandwidthProfileByName(const QString& name) const
{
    const auto found = m_bandwidthProfiles.find(name.toUtf8());
    if (found == m_bandwidthProfiles.end())
        return nullptr;
    if (!found->second) {
        FLOG_ERROR << "profile entry exists but it is null" << flog::makeField("profileName", name);
        return nullptr;
    }
    return found->second.get();
}

// Each stage that fails logs its own warning, so the record shows whether the rule, the encoder
// profile or the level was missing. Example: "low.webcam", "normal", 5 participants takes the row
// for threshold 4, then webcam.vp8 level 9.
EncoderSettings* BandwidthManager::getEncSettings(
    const QString& profileName, const QString& quality, int participantCount) const
{
    const BandwidthProfile* profile = bandwidthProfileByName(profileName);
    if (!profile) {
        FLOG_WARNING << "profile not found in BandwidthManager" << flog::makeField("profileName", profileName);
        return nullptr;
    }
    const BandwidthProfile::Entry entry = profile->findProfileEntry(quality, participantCount);
    // Emptiness is judged by the encoder profile name alone, so an entry added with an empty name
    // also ends here.
    if (entry.isEmpty()) {
        FLOG_WARNING << "empty bandwidth profile returned by findProfileEntry"
                     << flog::makeField("profileName", profileName) << flog::makeField("quality", quality);
        return nullptr;
    }
    const EncoderProfile* encoderProfile = encoderProfileByName(entry.encProfileName);
    if (!encoderProfile) {
        FLOG_WARNING << "encoder settings set not found" << flog::makeField("profileName", profileName)
                     << flog::makeField("quality", quality) << flog::makeField("encProfileName", entry.encProfileName);
        return nullptr;
    }
    EncoderSettings* level = encoderProfile->level(entry.encIndex);
    if (!level) {
        FLOG_WARNING << "no encoder settings found" << flog::makeField("encIndex", entry.encIndex)
                     << flog::makeField("encProfileName", entry.encProfileName)
                     << flog::makeField("profileName", profileName) << flog::makeField("quality", quality);
        return nullptr;
    }
    return level;
}

// Works from the level alone, without a profile name: the level's parent is the encoder profile
// whose levels are the candidates.
EncoderSettings* BandwidthManager::getCappedEncSettings(EncoderSettings* target, int maxBitrate) const
{
    if (!target || target->isDefault())
        return target;
    // qobject_cast gives null for a missing parent as well as for one of another class; both cases
    // fall through to the unchanged target.
    if (const auto* profile = qobject_cast<const EncoderProfile*>(target->parent()))
        return profile->levelForBitrate(maxBitrate);
    return target;
}

// Invalid and the current mode are ignored without a signal, so a property binding that writes the
// value back does not loop.
void BandwidthManager::setBandwidthSavingMode(Mode mode)
{
    if (mode == Invalid || mode == m_mode)
        return;
    // Stored before the signal, so that handlers reading the property see the new mode.
    m_mode = mode;
    emit bandwidthSavingModeChanged(mode);
    FLOG_INFO << "setting bandwidth saving mode" << flog::makeField("bandwidthSavingMode", mode);
}

// Goes through the setter, so the change signal is sent only if the mode was not Normal already;
// the reset is logged either way.
void BandwidthManager::resetBandwidthSavingMode()
{
    setBandwidthSavingMode(Normal);
    FLOG_INFO << "bandwidth saving mode has been reset" << flog::makeField("bandwidthSavingMode", m_mode);
}

void BandwidthManager::fileChangedOnDisk(QString) { }

void BandwidthManager::loadFilesFromPath(QString) { }
