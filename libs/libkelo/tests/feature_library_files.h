// For the tests of the feature libraries: what the program has mapped, and a
// file that lies where a library is looked for but is none.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <fstream>
#include <sstream>
#include <string>

// The program's mappings (/proc/self/maps); read before main, what the
// program's own start loaded.
inline std::string mappedFiles()
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str();
}

// Writes |path| with bytes that are no library (the loader refuses it with
// "invalid ELF header"); false when it cannot be written.
inline bool writeNotALibrary(const QString& path)
{
    QFile text(path);
    return text.open(QIODevice::WriteOnly) && text.write(QByteArray(256, 'x')) == 256;
}
