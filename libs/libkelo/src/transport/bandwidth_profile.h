// A named rule set: for a quality class and a participant count, which level
// of which encoder profile to use.
#pragma once

#include <QList>
#include <QString>
#include <map>

class BandwidthProfile {
public:
    struct Entry {
        QString encProfileName;
        int encIndex = 0;

        bool isEmpty() const { return encProfileName.isEmpty(); }
        bool operator==(const Entry&) const = default;
    };

    struct QualityClass {
        // Element i: i when i is a threshold, else the largest threshold
        // below i, else 0; (largest threshold + 1) elements.
        QList<int> indexCache;
        std::map<int, Entry> entries;
    };

    BandwidthProfile() = default;

    // Creates or overwrites the entry of |quality| at |threshold| (the
    // smallest participant count it applies to), then rebuilds every cache.
    void addEntry(const QString& quality, int threshold, const QString& encProfileName, int encIndex);

    // The entry with the largest threshold not above max(1, participantCount),
    // counts above the largest threshold answering as the largest; the empty
    // entry, with a log record, when there is none.
    Entry findProfileEntry(const QString& quality, int participantCount) const;

    const std::map<QString, QualityClass>& qualityClasses() const { return m_classes; }

private:
    void rebuildIndexCaches();

    std::map<QString, QualityClass> m_classes;
};
