// Fuzz target of the release notes' rich text: Markdown from the news host,
// read by Qt's own parser. Whatever the document, and whatever picture form
// the input fills in around an address of another host, the rich text read
// back by Qt's rich-text reader (as the feed's text item reads it) holds no
// picture but those of the news host and the application's resources.
#include "markdown_text.h"

#include <QGuiApplication>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kOrigin = QStringLiteral("https://news.example");

void checkPictures(const QString& markdown)
{
    const QString html = markdown::asHtml(markdown, kOrigin);
    QTextDocument read;
    read.setHtml(html);
    for (QTextBlock block = read.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            if (!markdown::pictureAllowed(name, kOrigin)) {
                std::fprintf(stderr, "a picture of another host survives: %s\n markdown: %s\n html: %s\n",
                    qPrintable(name), qPrintable(markdown), qPrintable(html));
                std::abort();
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QGuiApplication* application = new QGuiApplication(*argc, *argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    checkPictures(text);

    // The input as the alternative text, title or label of every picture form
    // around an address of another host (and one that only begins like the
    // news host's).
    static const char* const addresses[] = { "http://127.0.0.1:9/x.png", "https://news.example.evil/x.png",
        "https://news.example@evil.example/x.png", "//evil.example/x.png" };
    for (const char* address : addresses) {
        const QString url = QLatin1String(address);
        const QString forms[] = {
            "![" + text + "](" + url + ")",
            "![" + text + "](<" + url + "> \"" + text + "\")",
            "![" + text + "]\n\n[" + text + "]: " + url,
            "![x][" + text + "]\n\n[" + text + "]: <" + url + ">",
            "![" + text + "][]\n\n[" + text + "]: " + url + " '" + text + "'",
            "[![" + text + "](" + url + ")](https://example.org)",
            text + "![a](" + url + ")" + text,
        };
        for (const QString& form : forms)
            checkPictures(form);
    }
    return 0;
}
