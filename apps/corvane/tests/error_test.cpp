// The corrupted-application error: its log text, and the user's title and
// text in the interface language.
#include "error/error.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

// Each row installs one translation, throws the error and compares what the handler reads: the
// title and text change with the language, the log text does not.
TEST(AppCorruptedError, TextsInBothLanguages)
{
    struct Row {
        const char* translation;
        QString title;
        QString text;
    };
    const QList<Row> rows {
        { ":/corvane-en", QStringLiteral("Error"),
            QStringLiteral("The application seems to be corrupted. Please reinstall or contact support if that "
                           "does not help") },
        { ":/corvane-de", QStringLiteral("Fehler"),
            QStringLiteral("Die Anwendung scheint beschädigt zu sein. Bitte installieren Sie sie neu oder wenden "
                           "Sie sich an den Support, falls das nicht hilft") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.translation);
        QTranslator translator;
        // A translation that fails to load ends the whole test here, so no row is compared against
        // untranslated strings.
        ASSERT_TRUE(translator.load(QString::fromLatin1(row.translation)));
        QCoreApplication::installTranslator(&translator);
        try {
            throw error::AppCorruptedError();
        } catch (const error::Error& e) {
            // The same English literal is expected in the German row too.
            EXPECT_STREQ(e.what(), "The application seems to be corrupted. Please try reinstalling the application.");
            EXPECT_EQ(e.title(), row.title);
            EXPECT_EQ(e.text(), row.text);
        }
        // Removed only after the title and text have been read, and before the next row installs
        // its own language.
        QCoreApplication::removeTranslator(&translator);
    }
}
