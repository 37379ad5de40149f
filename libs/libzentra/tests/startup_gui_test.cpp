// The library's start-up and the module it makes: the palette, the style, the
// 1.0 entries, and the qmldir and type description that the build generates.
#include "qml_document.h"
#include "qml_type_description.h"
#include "qt_test_printers.h"
#include "zentra.h"

#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QColor linkColour(0x00, 0x88, 0xcc);
const QColor windowColour(0x12, 0x34, 0x56);

class StartupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // What start-up must override, and what it must leave alone.
        QPalette palette = QGuiApplication::palette();
        palette.setColor(QPalette::Link, Qt::red);
        palette.setColor(QPalette::Window, windowColour);
        QGuiApplication::setPalette(palette);
        qputenv("QT_QUICK_CONTROLS_STYLE", "Fusion");
        zentra::initialize();
    }

    void SetUp() override { addLibraryImportPaths(engine); }

    QString load(const QByteArray& document) { return qmlErrors(engine, document); }

    static QStringList lines(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QQmlEngine engine;
};

} // namespace

TEST_F(StartupTest, LinkColourIsSetInEveryGroupAndTheRestOfThePaletteKept)
{
    const QPalette palette = QGuiApplication::palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        EXPECT_EQ(palette.color(group, QPalette::Link), linkColour) << group;
        EXPECT_EQ(palette.brush(group, QPalette::Link).style(), Qt::SolidPattern) << group;
    }
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Window), windowColour);
}

TEST_F(StartupTest, BasicStyleWinsOverTheEnvironment)
{
    EXPECT_EQ(QQuickStyle::name(), "Basic");
    // A control draws itself the Basic way: its background is a plain rectangle
    // (Fusion's is a panel of its own).
    QString errors;
    const auto button = createFromQml(engine, "import QtQuick\nimport QtQuick.Controls\nButton { text: 'b' }", &errors);
    ASSERT_TRUE(button) << errors.toStdString();
    const auto* background = button->property("background").value<QObject*>();
    ASSERT_TRUE(background);
    EXPECT_STREQ(background->metaObject()->className(), "QQuickRectangle");
}

TEST_F(StartupTest, ScreenIsADeclarableTypeThatDocumentsCannotCreate)
{
    EXPECT_EQ(load("import QtQml\nimport Zentra\nQtObject { property QScreen held: null }"), QString());
    EXPECT_EQ(load("import Zentra\nQScreen {}"), "This type is not creatable from Qml");
}

TEST_F(StartupTest, PlainImportSeesTheSingletons)
{
    EXPECT_EQ(load("import QtQml\nimport Zentra\nQtObject {\n"
                   "    Component.onCompleted: if (FocusTool.lastFocusReason !== Qt.NoFocusReason\n"
                   "        || ZentraUtils.minAnimationSpeedFactor !== 0.06) throw 'singletons'\n}"),
        QString());
}

// The build tree's qmldir, and the copy in the resources that the engine prefers.
TEST_F(StartupTest, GeneratedQmldirPrefersTheResources)
{
    const QString built = ZENTRA_QML_IMPORT_DIR "/Zentra/qmldir";
    const QStringList qmldir = lines(built);
    ASSERT_GE(qmldir.size(), 7) << built.toStdString();
    EXPECT_EQ(qmldir.at(0), "module Zentra");
    EXPECT_TRUE(qmldir.at(1).startsWith("linktarget ")) << qmldir.at(1).toStdString();
    EXPECT_EQ(qmldir.at(2), "optional plugin ZentraPlugin");
    EXPECT_EQ(qmldir.at(3), "classname ZentraPlugin");
    EXPECT_EQ(qmldir.at(4), "typeinfo zentra.qmltypes");
    // Qt Quick's types in the module's C++ interface (the cursor shape of the
    // frameless window) resolve for the tools through this line.
    EXPECT_EQ(qmldir.at(5), "depends QtQuick");
    EXPECT_EQ(qmldir.at(6), "prefer :/qt/qml/Zentra/");
    // Every document is unversioned: 254.0.
    const QRegularExpression document(R"(^(singleton )?[A-Z]\w* 254\.0 \S+\.qml$)");
    for (const QString& line : qmldir.mid(7))
        EXPECT_TRUE(document.match(line).hasMatch()) << line.toStdString();
    EXPECT_EQ(lines(":/qt/qml/Zentra/qmldir"), qmldir);
}

// The module's generated description: its named types carry 254.0 (their rows
// are in the registration table of every QML type), and Qt's own types that it
// registers without a name.
TEST_F(StartupTest, TypeDescriptionIsUnversionedAndNamesTheAnonymousTypes)
{
    const QList<QmlTypeDescription> types = readQmlTypeDescriptions(ZENTRA_QML_IMPORT_DIR "/Zentra/zentra.qmltypes");
    ASSERT_FALSE(types.isEmpty());
    QStringList anonymous;
    for (const QmlTypeDescription& type : types) {
        if (type.exports.isEmpty())
            anonymous << type.className;
        for (const QString& name : type.exports)
            EXPECT_TRUE(name.startsWith("Zentra/") && name.endsWith(" 254.0")) << name.toStdString();
    }
    // The margins value type is described twice: Qt's type and its extension.
    EXPECT_EQ(anonymous,
        (QStringList { "QMargins", "ZentraMarginsValueType", "QQuickItem", "QQuickPaintedItem", "QQuickWindow", "QScreen",
            "QWindow" }));
}

// The analytics module: its generated qmldir with its plugin, and its two
// creatable types at 254.0 under its own URI.
TEST_F(StartupTest, AnalyticsModuleDescribesItsTwoTypes)
{
    const QString built = ZENTRA_QML_IMPORT_DIR "/Zentra/Analytics/qmldir";
    const QStringList qmldir = lines(built);
    ASSERT_GE(qmldir.size(), 5) << built.toStdString();
    EXPECT_EQ(qmldir.at(0), "module Zentra.Analytics");
    EXPECT_TRUE(qmldir.contains("optional plugin Zentra_AnalyticsPlugin")) << qmldir.join('\n').toStdString();
    EXPECT_TRUE(qmldir.contains("classname Zentra_AnalyticsPlugin"));
    EXPECT_TRUE(qmldir.contains("prefer :/qt/qml/Zentra/Analytics/"));
    EXPECT_EQ(lines(":/qt/qml/Zentra/Analytics/qmldir"), qmldir);

    const QString typeinfo = qmldir.filter(QRegularExpression("^typeinfo ")).value(0).section(' ', 1);
    ASSERT_FALSE(typeinfo.isEmpty());
    QStringList exports;
    for (const QmlTypeDescription& type : readQmlTypeDescriptions(ZENTRA_QML_IMPORT_DIR "/Zentra/Analytics/" + typeinfo)) {
        EXPECT_TRUE(type.creatable) << type.className.toStdString();
        exports << type.exports;
    }
    exports.sort();
    EXPECT_EQ(exports, (QStringList { "Zentra.Analytics/Analytics 254.0", "Zentra.Analytics/UserAgent 254.0" }));

    // Both are made from a document that imports the module alone.
    EXPECT_EQ(load("import Zentra.Analytics\nAnalytics { domain: 'd'; userAgent.appName: 'App' }"), QString());
    EXPECT_EQ(load("import Zentra.Analytics\nUserAgent { customString: 'x' }"), QString());
}
