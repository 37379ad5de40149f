// What the tests of a feature library opened at first use check: the files
// the program has mapped (before main, and once the library is open), a file
// of the library's name that is no library, and the one logged refusal of a
// library that cannot be opened.
#pragma once

#include "log_capture.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace featuretest {

// The program's mapped files, /proc/self/maps as text.
inline std::string mappedFiles()
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str();
}

// |fileName| in |folder|, written with text: a file the loader refuses as no library.
inline QString writeNonLibrary(const QTemporaryDir& folder, const QString& fileName)
{
    const QString path = folder.filePath(fileName);
    QFile text(path);
    EXPECT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(256, 'x'));
    return path;
}

// |message| was logged once, as an error, with the refused file |path| and
// the loader's reason for a file that is no library.
inline void expectOneRefusal(const std::string& message, const QString& path)
{
    const auto refused = LogCapture::instance().withMessage(message);
    ASSERT_EQ(refused.size(), 1u) << describe(LogCapture::instance().records());
    EXPECT_EQ(refused[0].level, flog::ERRO);
    EXPECT_EQ(refused[0].field("path"), QFile::encodeName(path).toStdString());
    EXPECT_NE(refused[0].field("error").find("invalid ELF header"), std::string::npos) << refused[0].field("error");
}

} // namespace featuretest
