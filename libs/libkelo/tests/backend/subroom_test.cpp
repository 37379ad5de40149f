/*
 * Runs Subroom and its helper functions on small lists of groups and checks names, suffixes,
 * order, signals and printed text. The fixture owns the groups it makes and hands out raw
 * pointers, so a test can change one group with update or setSuffix and then look at the whole
 * list. updateSubroomSuffixes has to be called again after a name or a list change, as suffixes
 * move only then. resolveSubroomName reads the suffix left by that call or by setSuffix. Its
 * "Group" text comes from an English translator shared by the whole suite.
 */
#include "backend/subroom.h"
#include "log_capture.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

const QString kLobby = "00000000-0000-0000-0000-000000000000";

class SubroomTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The expected "Group B" is translated text, so the translator must be installed before
        // the first test and stay alive until it is removed at the end.
        translator = new QTranslator;
        ASSERT_TRUE(translator->load(":/corvane-en"));
        QCoreApplication::installTranslator(translator);
    }
    static void TearDownTestSuite()
    {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }

    // The returned pointer stays valid while more groups are added: the vector may move its
    // unique_ptrs, but the Subroom objects stay where they are. Groups keep the order of the
    // calls, which lets tests use subrooms[i].
    Subroom* add(const QString& id, const QString& name = QString(), quint32 sort = 0)
    {
        subrooms.push_back(std::make_unique<Subroom>(SubroomInfo { id, name, sort }, nullptr));
        return subrooms.back().get();
    }
    QList<Subroom*> all() const
    {
        QList<Subroom*> list;
        for (const auto& s : subrooms)
            list.append(s.get());
        return list;
    }

    static inline QTranslator* translator = nullptr;
    std::vector<std::unique_ptr<Subroom>> subrooms;
};

} // namespace

TEST_F(SubroomTest, RecordAndItemPrintTheirFields)
{
    std::ostringstream os;
    // 4294967295 is the largest quint32; a signed conversion on the way to the text would print
    // -1.
    os << SubroomInfo { "s1", "Room", 4294967295u };
    EXPECT_EQ(os.str(), "SubroomInfo{id=s1,name=Room,sort=4294967295}");
    Subroom* subroom = add("s1", "", 2);
    subroom->setSuffix("B");
    EXPECT_EQ(
        flog::valueText(static_cast<const Subroom*>(subroom)), "Subroom{SubroomInfo{id=s1,name=,sort=2},suffix=B}");
    QString null;
    // The cast picks the overload for Subroom pointers, which has to print a null pointer and not
    // read through it.
    QDebug(&null).nospace() << static_cast<const Subroom*>(nullptr);
    EXPECT_EQ(null, "Subroom{nullptr}");
    EXPECT_EQ(Subroom::lobbyId(), kLobby);
    EXPECT_TRUE(add(kLobby)->isLobby());
    EXPECT_FALSE(subroom->isLobby());
}

TEST_F(SubroomTest, UpdateSignalsNameAndSortAndTheMarkerFollows)
{
    Subroom* subroom = add("s1", "A", 1);
    QSignalSpy name(subroom, &Subroom::nameChanged);
    QSignalSpy sort(subroom, &Subroom::sortChanged);
    QSignalSpy marker(subroom, &Subroom::nameChangeMarkerChanged);
    // The id in the update differs but name and sort are equal, so nothing is signalled, and the
    // group keeps the id it was made with.
    subroom->update({ "other", "A", 1 });
    EXPECT_EQ(name.count() + sort.count(), 0);
    subroom->update({ "other", "B", 7 });
    EXPECT_EQ(subroom->id(), "s1");
    EXPECT_EQ(subroom->name(), "B");
    EXPECT_EQ(subroom->sort(), 7u);
    EXPECT_EQ(name.count(), 1);
    EXPECT_EQ(sort.count(), 1);
    subroom->setSuffix("C");
    // One marker signal comes from the new name and one from the suffix; the sort change from 1 to
    // 7 adds none.
    EXPECT_EQ(marker.count(), 2);
    EXPECT_EQ(subroom->nameChangeMarker(), "");
}

TEST_F(SubroomTest, OrderPutsTheLobbyFirstThenSortUnsignedThenId)
{
    Subroom* lobby = add(kLobby, "", 99);
    // Read as a signed number this sort would be -1 and put the group before those with sort 1.
    Subroom* high = add("a", "", 4294967295u);
    Subroom* one = add("b", "", 1);
    Subroom* oneAgain = add("A", "", 1);
    EXPECT_TRUE(subroomLessThan(lobby, one));
    EXPECT_FALSE(subroomLessThan(one, lobby));
    EXPECT_TRUE(subroomLessThan(one, high));
    EXPECT_TRUE(subroomLessThan(oneAgain, one)) << "equal sort: ids by code unit";
    // An element must not be less than itself, or std::sort could not use the function.
    EXPECT_FALSE(subroomLessThan(lobby, lobby));
}

TEST_F(SubroomTest, LettersForUpTo26UnnamedThenNumbers)
{
    add(kLobby);
    add("named", "Named", 0);
    // Two-digit ids make the id order equal to the order of creation: without the zero, "s10"
    // would sort before "s2" and the letters would not match the index.
    for (int i = 0; i < 26; ++i)
        add(QString("s%1").arg(i, 2, 10, QChar('0')), "", 1);
    updateSubroomSuffixes(all());
    EXPECT_EQ(subrooms[0]->suffix(), "") << "the lobby never gets a suffix";
    EXPECT_EQ(subrooms[1]->suffix(), "");
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(subrooms[2 + i]->suffix(), QString(QChar('A' + i)));

    // The 27th unnamed group is one more than the alphabet has letters, so the whole set changes
    // to numbers and the first goes from "A" to "1".
    Subroom* last = add("s26", "", 1);
    QSignalSpy changed(subrooms[2].get(), &Subroom::suffixChanged);
    updateSubroomSuffixes(all());
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(subrooms[2 + i]->suffix(), QString::number(i + 1));
    EXPECT_EQ(last->suffix(), "27");
    EXPECT_EQ(changed.count(), 1);
    updateSubroomSuffixes(all());
    EXPECT_EQ(changed.count(), 1) << "an unchanged suffix is not signalled";
}

TEST_F(SubroomTest, NamingAGroupMovesTheLettersUp)
{
    Subroom* a = add("a", "", 1);
    Subroom* b = add("b", "", 2);
    Subroom* c = add("c", "", 3);
    updateSubroomSuffixes(all());
    EXPECT_EQ(c->suffix(), "C");
    // A name takes the group out of the lettering: its own "A" is cleared and the two behind it
    // move from B and C to A and B.
    a->update({ "a", "Kitchen", 1 });
    updateSubroomSuffixes(all());
    EXPECT_EQ(a->suffix(), "");
    EXPECT_EQ(b->suffix(), "A");
    EXPECT_EQ(c->suffix(), "B");
}

TEST_F(SubroomTest, DisplayNames)
{
    LogCapture log;
    Subroom* lobby = add(kLobby, "Ignored");
    Subroom* named = add("n", "Kitchen");
    Subroom* unnamed = add("u");
    EXPECT_EQ(resolveSubroomName(lobby, "Main hall"), "Main hall");
    EXPECT_EQ(resolveSubroomName(named, "Main hall"), "Kitchen");
    // With no suffix set the name ends after the space, and the call logs one record so that the
    // gap can be traced to its group and room.
    EXPECT_EQ(resolveSubroomName(unnamed, "Main hall"), "Group ");
    const auto records = log.withMessage("subroom suffix is empty");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].field("subroomId"), "u");
    EXPECT_EQ(records[0].field("roomName"), "Main hall");
    unnamed->setSuffix("B");
    EXPECT_EQ(resolveSubroomName(unnamed, "Main hall"), "Group B");

    QTranslator german;
    ASSERT_TRUE(german.load(":/corvane-de"));
    // Qt asks the translator installed last first, so German wins over the suite's English until
    // it is removed.
    QCoreApplication::installTranslator(&german);
    EXPECT_EQ(resolveSubroomName(unnamed, ""), "Gruppe B");
    QCoreApplication::removeTranslator(&german);
}
