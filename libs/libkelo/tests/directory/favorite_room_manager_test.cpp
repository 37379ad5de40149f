/*
 * Checks how FavoriteRoomManager keeps favourite room ids in an INI file in the settings
 * directory. Tests either mark rooms and compare the exact file text, or write a file by hand and
 * ask a new manager what it loaded. Each manager lives in its own scope, so the file is compared
 * only after the manager is gone.
 */
#include "core/dyn_settings.h"
#include "directory/favorite_room_manager.h"
#include "log_capture.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString path() { return utils::filePath(utils::settingsDir(), "favorite_rooms.ini"); }

// Opening with WriteOnly truncates the file, so each case replaces the text of the one before. The
// file closes on return, before a manager reads it.
void writeFile(const QByteArray& text)
{
    QDir().mkpath(utils::settingsDir());
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A missing file and an empty one both give an empty string.
QString readFile()
{
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class FavoriteRoomManagerTest : public ::testing::Test {
protected:
    // Cleared before as well as after, so files left by an aborted run cannot leak into a test.
    void SetUp() override { QDir(utils::settingsDir()).removeRecursively(); }
    void TearDown() override { QDir(utils::settingsDir()).removeRecursively(); }
    LogCapture log;
};

} // namespace

TEST_F(FavoriteRoomManagerTest, MarksAreStoredOnceAndRemovedEverywhere)
{
    {
        FavoriteRoomManager store("favorite_rooms.ini", nullptr);
        EXPECT_FALSE(store.isFavorite("a"));
        store.setFavorite("a", true);
        store.setFavorite("a", true);
        store.setFavorite("b", true);
        // An empty id is ignored, and marking "a" twice stores it once, so the file lists just "a,
        // b".
        store.setFavorite("", true);
        EXPECT_TRUE(store.isFavorite("a"));
        EXPECT_FALSE(store.isFavorite(""));
    }
    EXPECT_EQ(readFile(), "[General]\nFavoriteRooms=a, b\n");
    {
        FavoriteRoomManager store("favorite_rooms.ini", nullptr);
        store.setFavorite("a", false);
        store.setFavorite("never", false);
    }
    EXPECT_EQ(readFile(), "[General]\nFavoriteRooms=b\n");
}

// Files as a user might leave them after editing by hand.
TEST_F(FavoriteRoomManagerTest, HandEditedFilesLoad)
{
    struct Case {
        const char* name;
        QByteArray text;
        QStringList favourites;
        QStringList others;
    };
    // Builds one line from room-0 to room-9999, which makes room-10000 the first id that must not
    // be found.
    QByteArray many = "[General]\nFavoriteRooms=";
    for (int i = 0; i < 10000; ++i)
        many += (i ? ", room-" : "room-") + QByteArray::number(i);
    many += "\n";
    // The @Size text is QSettings notation for a QSize. It must yield no favourites, not even its
    // own raw text as an id.
    const Case cases[] = {
        { "repeated ids", "[General]\nFavoriteRooms=a, b, a\n", { "a", "b" }, { "c" } },
        { "empty entries", "[General]\nFavoriteRooms=, a, , b,\n", { "a", "b" }, { "" } },
        { "one id", "[General]\nFavoriteRooms=only\n", { "only" }, { "a" } },
        { "a value of another type", "[General]\nFavoriteRooms=@Size(3 4)\n", {}, { "a", "@Size(3 4)" } },
        { "ten thousand ids", many, { "room-0", "room-9999" }, { "room-10000" } },
        { "garbage", "\x01\x02[[[=\n", {}, { "a" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.text);
        FavoriteRoomManager store("favorite_rooms.ini", nullptr);
        for (const QString& id : c.favourites)
            EXPECT_TRUE(store.isFavorite(id)) << id.toStdString();
        for (const QString& id : c.others)
            EXPECT_FALSE(store.isFavorite(id)) << id.toStdString();
    }

    writeFile("[General]\nFavoriteRooms=a, b, a\n");
    {
        FavoriteRoomManager store("favorite_rooms.ini", nullptr);
        // The list "a, b, a" holds the id twice; unmarking has to drop both copies, or "a" would
        // return at the next load.
        store.setFavorite("a", false);
        EXPECT_FALSE(store.isFavorite("a"));
    }
    EXPECT_EQ(readFile(), "[General]\nFavoriteRooms=b\n");
}
