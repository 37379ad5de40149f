// The built icon font against the Icons singleton and the table both come
// from: every name's character is in the font's character map on a glyph
// with an outline, the names of an alias group share one glyph, the others
// have glyphs of their own.
#include "qml_modules.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QMetaProperty>
#include <QPainterPath>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRawFont>
#include <QRegularExpression>
#include <memory>

namespace {

struct TableEntry {
    QString name;
    QString source;
};

std::vector<TableEntry> readTable()
{
    QFile file(QStringLiteral(CORVANE_ICON_TABLE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<TableEntry> entries;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype space = line.indexOf(u' ');
        entries.push_back({ line.left(space), line.mid(space + 1) });
    }
    return entries;
}

class IconFont : public ::testing::Test {
protected:
    void SetUp() override
    {
        corvane::linkQmlModules();
        font.loadFromFile(QStringLiteral(CORVANE_ICON_FONT), 24, QFont::PreferDefaultHinting);
        ASSERT_TRUE(font.isValid()) << CORVANE_ICON_FONT;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Corvane.Assets.Icons\nQtObject { property QtObject icons: Icons }", QUrl());
        holder.reset(component.create());
        ASSERT_TRUE(holder) << component.errorString().toStdString();
        icons = holder->property("icons").value<QObject*>();
        ASSERT_TRUE(icons);
    }

    // The glyph the font draws for one character, 0 (.notdef) when it has none.
    quint32 glyphOf(const QString& character) const
    {
        const QList<quint32> glyphs = font.glyphIndexesForString(character);
        return glyphs.size() == 1 ? glyphs.first() : 0;
    }

    QRawFont font;
    QQmlEngine engine;
    std::unique_ptr<QObject> holder;
    QObject* icons = nullptr;
};

TEST_F(IconFont, EveryNameOfIconsHasAGlyphWithAnOutline)
{
    EXPECT_EQ(font.familyName(), QStringLiteral("CorvaneIcons"));
    const QMetaObject* meta = icons->metaObject();
    int names = 0;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        if (!name.startsWith(QStringLiteral("icon")))
            continue;
        ++names;
        const QString character = meta->property(i).read(icons).toString();
        ASSERT_EQ(character.size(), 1) << name.toStdString();
        EXPECT_TRUE(font.supportsCharacter(character.at(0))) << name.toStdString();
        const quint32 glyph = glyphOf(character);
        EXPECT_NE(glyph, 0u) << name.toStdString() << " maps to .notdef";
        EXPECT_FALSE(font.pathForGlyph(glyph).isEmpty()) << name.toStdString() << " has no outline";
    }
    EXPECT_EQ(names, 2289);
}

// Alias groups share a glyph; a name that is no alias has a glyph nobody else
// has unless an alias names it.
TEST_F(IconFont, AliasesShareOneGlyphAndOthersHaveTheirOwn)
{
    const std::vector<TableEntry> table = readTable();
    ASSERT_EQ(table.size(), 2289u);
    QHash<QString, quint32> glyphByName;
    for (const TableEntry& entry : table) {
        const QVariant value = icons->property(("icon" + entry.name).toLatin1());
        ASSERT_TRUE(value.isValid()) << entry.name.toStdString() << " is no property of Icons";
        glyphByName.insert(entry.name, glyphOf(value.toString()));
    }
    QHash<quint32, QString> ownerOfGlyph;
    int aliases = 0;
    for (const TableEntry& entry : table) {
        const quint32 glyph = glyphByName.value(entry.name);
        if (entry.source.startsWith(u'=')) {
            ++aliases;
            EXPECT_EQ(glyph, glyphByName.value(entry.source.mid(1))) << entry.name.toStdString();
            continue;
        }
        const QString previous = ownerOfGlyph.value(glyph);
        EXPECT_TRUE(previous.isEmpty()) << entry.name.toStdString() << " shares its glyph with " << previous.toStdString();
        ownerOfGlyph.insert(glyph, entry.name);
    }
    EXPECT_GT(aliases, 0);
    EXPECT_EQ(ownerOfGlyph.size() + aliases, 2289);
    // The cases the interface relies on.
    EXPECT_EQ(glyphByName.value("ThumbUp"), glyphByName.value("ThumbUpOffAlt"));
    EXPECT_EQ(glyphByName.value("Edit"), glyphByName.value("ModeEditOutline"));
    EXPECT_NE(glyphByName.value("MicOff"), glyphByName.value("Mic"));
    for (const char* own : { "CorvaneIcon", "CorvaneUpdateIcon", "Zentra", "FuzzMonkey", "MiniWindowFilled",
             "SignalWifi1Bar", "Face2", "WaitingRoom", "SpeakerView", "MediaShare" })
        EXPECT_NE(glyphByName.value(own), 0u) << own;
}

} // namespace
