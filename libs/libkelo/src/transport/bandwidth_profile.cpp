/*
 * Stores rules by quality and participant threshold, and precomputes for each quality which
 * threshold answers which count. addEntry rebuilds these tables after each change, so
 * findProfileEntry needs only an index and one map lookup.
 */
#include "transport/bandwidth_profile.h"

#include "flog.h"

#include <algorithm>

void BandwidthProfile::addEntry(const QString& quality, int threshold, const QString& encProfileName, int encIndex)
{
    Entry& entry = m_classes[quality].entries[threshold];
    entry.encProfileName = encProfileName;
    entry.encIndex = encIndex;
    rebuildIndexCaches();
}

// Thresholds 1 and 7 give the eight elements 0, 1, 1, 1, 1, 1, 1, 7. The length follows the
// largest threshold, not the number of entries.
void BandwidthProfile::rebuildIndexCaches()
{
    for (auto& [name, qualityClass] : m_classes) {
        QList<int>& cache = qualityClass.indexCache;
        cache.clear();
        // Thresholds in ascending order; a negative one never enters a cache.
        for (const auto& [threshold, entry] : qualityClass.entries) {
            if (threshold < 0)
                continue;
            while (cache.size() <= threshold) {
                // upper_bound finds the first threshold above i, so the one before it is the
                // largest not above i.
                const int i = static_cast<int>(cache.size());
                // t(i): i itself, or the largest threshold below it, or 0.
                auto it = qualityClass.entries.upper_bound(i);
                int value = 0;
                if (it != qualityClass.entries.begin()) {
                    --it;
                    if (it->first >= 0)
                        value = it->first;
                }
                cache.append(value);
            }
        }
    }
}

BandwidthProfile::Entry BandwidthProfile::findProfileEntry(const QString& quality, int participantCount) const
{
    const auto found = m_classes.find(quality);
    if (found == m_classes.end()) {
        FLOG_WARNING << "profile quality not found" << flog::makeField("quality", quality);
        return {};
    }
    const QualityClass& qualityClass = found->second;
    const qsizetype n = qualityClass.indexCache.size();
    if (n == 0) {
        FLOG_WARNING << "profile quality contains no entries" << flog::makeField("quality", quality);
        return {};
    }
    // Counts past the table use its last element, and counts below 1 are treated as 1.
    qsizetype i = std::min<qsizetype>(participantCount, n - 1);
    if (i < 1)
        i = 1;
    // A class whose only threshold is 0 has one element: answer from it.
    if (i >= n)
        i = n - 1;
    const int key = qualityClass.indexCache[i];
    const auto entry = qualityClass.entries.find(key);
    // Reached when the count lies below the lowest threshold: with 5 as the only one, a count of 2
    // yields key 0, which has no entry.
    if (entry == qualityClass.entries.end()) {
        FLOG_ERROR << "profile entry was found in index cache but not in map!"
                   << flog::makeField("partCount", static_cast<int64_t>(i)) << flog::makeField("profileIndex", key)
                   << flog::makeField("quality", quality);
        return {};
    }
    return entry->second;
}
