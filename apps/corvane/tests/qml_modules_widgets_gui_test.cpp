// The application's QML modules as the client's engine sees them: each one's
// generated qmldir in the resources, its types registered with no plugin file
// to load (the engine finds only the resources), unversioned and 254.0
// imports, the main document from the resources, and the build's notes.
#include "build_notes.h"
#include "libkelo.h"
#include "merge_request_info_provider.h"
#include "qml_modules.h"
#include "shell_types/shell_types.h"
#include "test_app.h"
#include "zentra.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <memory>

namespace corvane_test {
QString fixtureBuildNotes();
}

namespace {

const QStringList& moduleUris()
{
    static const QStringList uris = QStringLiteral(CORVANE_QML_MODULE_URIS).split(u',');
    return uris;
}

QString resourceFolder(const QString& uri) { return QStringLiteral(":/qt/qml/%1/").arg(QString(uri).replace(u'.', u'/')); }

QStringList qmldirLines(const QString& uri)
{
    QFile file(resourceFolder(uri) + QStringLiteral("qmldir"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

class QmlModules : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        zentra::initialize();
        libkelo::registerAllTypes();
        registerShellTypes();
        app = new TestApp(QString());
        TestApp::registerSingleton(app);
    }
    static void TearDownTestSuite()
    {
        delete app;
        app = nullptr;
    }

    // An engine as the client makes it: the application's modules are found in
    // the resources only (beside Qt's own folder), where no plugin file can lie.
    std::unique_ptr<QQmlEngine> resourceOnlyEngine()
    {
        auto engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        for (const QString& path : engine->importPathList())
            EXPECT_FALSE(path.startsWith(QStringLiteral(QML_MODULES_DIR))) << path.toStdString();
        return engine;
    }

    QString errorsOf(QQmlComponent& component)
    {
        QStringList errors;
        for (const QQmlError& error : component.errors())
            errors << error.toString();
        return errors.join(u'\n');
    }

    std::unique_ptr<QObject> create(QQmlEngine& engine, const QByteArray& document, QString* errors)
    {
        QQmlComponent component(&engine);
        component.setData(document, QUrl(QStringLiteral("qrc:/test/document.qml")));
        std::unique_ptr<QObject> object(component.create());
        *errors = errorsOf(component);
        return object;
    }

    static TestApp* app;
};

TestApp* QmlModules::app = nullptr;

TEST_F(QmlModules, EveryModuleHasItsGeneratedQmldirInTheResources)
{
    EXPECT_EQ(corvane::linkQmlModules(), moduleUris().size());
    EXPECT_EQ(moduleUris().size(), 47);
    for (const QString& uri : moduleUris()) {
        SCOPED_TRACE(uri.toStdString());
        const QStringList lines = qmldirLines(uri);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.first(), QStringLiteral("module ") + uri);
        const qsizetype typeinfo = lines.indexOf(QRegularExpression(QStringLiteral("^typeinfo \\S+\\.qmltypes$")));
        const qsizetype prefer = lines.indexOf(QStringLiteral("prefer ") + resourceFolder(uri));
        EXPECT_GT(typeinfo, 0);
        EXPECT_GT(prefer, typeinfo);
        const QString plugin = QString(uri).replace(u'.', u'_') + QStringLiteral("Plugin");
        EXPECT_TRUE(lines.contains(QStringLiteral("optional plugin ") + plugin));
        EXPECT_TRUE(lines.contains(QStringLiteral("classname ") + plugin));
        // Every type line after the prefer line, each at 254.0.
        for (qsizetype i = prefer + 1; i < lines.size(); ++i) {
            const QStringList words = lines.at(i).split(u' ');
            const qsizetype version = words.first() == QLatin1String("singleton") ? 2 : 1;
            ASSERT_GT(words.size(), version + 1) << lines.at(i).toStdString();
            EXPECT_EQ(words.at(version), QStringLiteral("254.0")) << lines.at(i).toStdString();
            EXPECT_TRUE(QFile::exists(resourceFolder(uri) + words.last())) << lines.at(i).toStdString();
        }
    }
}

// One type of each module that has types, made through an import without a
// version, with 254.0, and refused with another version.
TEST_F(QmlModules, ImportsWithoutAVersionSeeVersion254)
{
    struct Row {
        const char* uri;
        const char* document;
    };
    const Row rows[] = {
        { "Corvane.Style.Tokens", "DesignTokensBase { property string check: DesignTokens.colorBaseWhite }" },
        { "Corvane.UIKit", "Text { property string check: I18n.dTr(\"control\", \"tr_close\") }" },
        { "Corvane.Components", "MergeRequestInfoProvider { }" },
    };
    auto engine = resourceOnlyEngine();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.uri);
        for (const QByteArray version : { QByteArray(), QByteArray(" 254.0") }) {
            QString errors;
            const QByteArray document = "import QtQuick\nimport " + QByteArray(row.uri) + version + "\n" + row.document;
            const auto object = create(*engine, document, &errors);
            EXPECT_TRUE(object) << errors.toStdString();
        }
        QString errors;
        EXPECT_FALSE(create(*engine, "import QtQuick\nimport " + QByteArray(row.uri) + " 1.0\n" + row.document, &errors));
        EXPECT_TRUE(errors.contains("version 1.0 is not installed")) << errors.toStdString();
    }
    // No module's plugin was loaded: the registration lives in the backing libraries.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("libCorvane_"));
}

TEST_F(QmlModules, MainLoadsFromTheResourcesAndItsCloseShutsDown)
{
    auto engine = resourceOnlyEngine();
    QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Corvane/Main.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << errorsOf(component).toStdString();
    auto* window = qobject_cast<QQuickWindow*>(object.get());
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->title(), QStringLiteral("corvane"));
    EXPECT_EQ(engine->contextForObject(window)->objectForName(QStringLiteral("app")), window);
    app->clearCalls();
    window->close();
    ASSERT_EQ(app->callsOf(QStringLiteral("shutdown")).size(), 1);
}

TEST_F(QmlModules, BuildNotesAreTheFilesTextOrNothing)
{
    // The client's: this tree's setting (empty by default).
    QString expected;
    if (const QString file = QStringLiteral(CORVANE_BUILD_NOTES_FILE); !file.isEmpty()) {
        QFile notes(file);
        ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
        expected = QString::fromUtf8(notes.readAll());
    }
    EXPECT_EQ(MergeRequestInfoProvider().markdown(), expected);
    EXPECT_EQ(corvane::buildNotesMarkdown(), expected);
    // The same generation from a file with everything that could break a literal.
    QFile fixture(QStringLiteral(BUILD_NOTES_FIXTURE));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(fixture.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Größe")) && text.contains(QStringLiteral(")\"")));
    EXPECT_EQ(corvane_test::fixtureBuildNotes(), text);
}

} // namespace
