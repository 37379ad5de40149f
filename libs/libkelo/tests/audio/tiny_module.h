// A tiny tracker module written by the tests: the engine plays it through
// its music decoder.
#pragma once

#include <QByteArray>
#include <QtEndian>

// A ProTracker module: one looping square-wave instrument played on the first
// row of its only pattern.
inline QByteArray tinyModule()
{
    QByteArray m(20, 0);
    m.replace(0, 4, "tiny");
    for (int i = 0; i < 31; ++i) {
        QByteArray sample(30, 0);
        if (i == 0) {
            qToBigEndian<quint16>(500, sample.data() + 22); // length in words
            sample[25] = 64; // volume
            qToBigEndian<quint16>(0, sample.data() + 26); // loop start
            qToBigEndian<quint16>(500, sample.data() + 28); // loop length
        }
        m += sample;
    }
    m += char(1); // song length
    m += char(127);
    m += QByteArray(128, 0); // order table: pattern 0
    m += "M.K.";
    QByteArray pattern(64 * 4 * 4, 0);
    pattern[0] = 0x01; // sample 1, period 428
    pattern[1] = char(0xAC);
    pattern[2] = 0x10;
    m += pattern;
    QByteArray data(1000, 0);
    for (int i = 0; i < data.size(); ++i)
        data[i] = char((i / 25) % 2 ? 100 : -100);
    m += data;
    return m;
}
