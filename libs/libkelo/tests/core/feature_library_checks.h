// What the tests of a feature library check: the files mapped into the test
// program, read from /proc/self/maps, so that a test can tell a library it
// never linked is not there at start and is there once its feature has been
// used; and how a library that cannot be opened is refused.
#pragma once

#include "log_capture.h"

#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace featurelibrarychecks {

inline std::string mappedFiles()
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str();
}

inline bool isMapped(const std::string& maps, const std::string& part) { return maps.find(part) != std::string::npos; }

// Writes |path| with bytes that are no library (the loader refuses it with
// "invalid ELF header"); false when it cannot be written.
inline bool writeNotALibrary(const QString& path)
{
    QFile text(path);
    return text.open(QIODevice::WriteOnly) && text.write(QByteArray(256, 'x')) == 256;
}

// A temporary folder with a file |name| that is no library. |path| is empty
// when it cannot be written.
struct NonLibrary {
    explicit NonLibrary(const QString& name)
    {
        if (folder.isValid() && writeNotALibrary(folder.filePath(name)))
            path = folder.filePath(name);
    }

    QTemporaryDir folder;
    QString path;
};

// |records| hold one error |message| for the non-library at |path|, with its
// path and the loader's reason.
inline void expectOneRefusal(
    const std::vector<CapturedRecord>& records, const std::string& message, const QString& path)
{
    std::vector<CapturedRecord> refused;
    for (const CapturedRecord& record : records) {
        if (record.message == message)
            refused.push_back(record);
    }
    ASSERT_EQ(refused.size(), 1u) << describe(records);
    EXPECT_EQ(refused[0].level, flog::ERRO);
    EXPECT_EQ(refused[0].field("path"), QFile::encodeName(path).toStdString());
    EXPECT_NE(refused[0].field("error").find("invalid ELF header"), std::string::npos) << refused[0].field("error");
}

} // namespace featurelibrarychecks
