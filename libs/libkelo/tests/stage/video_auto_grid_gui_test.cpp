// The grid item over real participant rows: a UserModel fed with records and
// the participant filter above it, a delegate counted from QML, and the grid
// in an offscreen window. Items are kept across reorders, placed at once when
// new, moved with or without animation, released once when their rows,
// model or delegate go, and the deferred refresh always settles.
#include "libkelo.h"
#include "log_capture.h"
#include "room/participant_streams.h"
#include "room/user_model.h"
#include "room/user_proxy_model.h"
#include "stage/grid_logic.h"
#include "stage/video_auto_grid.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// An attached object that can be refused, so that a delegate using it fails
// while it is being made, not when it is compiled.
class RefusableAttached : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
};

// QML_ATTACHED ties the two classes together: when a delegate writes Refusable.something, the
// engine calls qmlAttachedProperties() for the object being made. The component therefore compiles
// whatever |refuse| says, and a refusal shows up during creation.
class Refusable : public QObject {
    Q_OBJECT
    QML_ATTACHED(RefusableAttached)

public:
    // Shared by the whole process and read at the moment an object asks for its attachment, so a
    // test can flip it after the component has compiled. It has to be false again for later users
    // of the type.
    static inline bool refuse = false;
    // The attached object gets |object| as its parent and is deleted with it. A null result is
    // what makes the engine report an error for the item under construction.
    static RefusableAttached* qmlAttachedProperties(QObject* object)
    {
        return refuse ? nullptr : new RefusableAttached(object);
    }
};

// What the tests read of the grid's own state.
struct VideoAutoGridTestAccess {
    static GridLogic* logic(const VideoAutoGrid& grid) { return grid.m_logic; }
    static bool pending(const VideoAutoGrid& grid) { return grid.m_refreshPending; }
    // The pass counters also include passes made while a scene was being set up, so tests read
    // them before and after an action and compare the difference.
    static int refreshPasses(const VideoAutoGrid& grid) { return grid.m_refreshPasses; }
    static int layoutPasses(const VideoAutoGrid& grid) { return grid.m_layoutPasses; }
    // Gives null for an item without a running group, which lets tests compare with nullptr
    // instead of asking first whether there is an entry.
    static QParallelAnimationGroup* animationOf(const VideoAutoGrid& grid, QQuickItem* item)
    {
        return grid.m_animations.value(item);
    }
    static qsizetype animations(const VideoAutoGrid& grid) { return grid.m_animations.size(); }
};

namespace {

using Access = VideoAutoGridTestAccess;

// The three components share the counters on root, so created and destroyed are totals over a test
// and go on counting when the delegate is swapped. "other" and "invisible" are properties so that
// C++ can fetch them and hand them to setDelegate(). "invisible" makes a QtObject, which is no
// Item, and adds to created but not to destroyed.
constexpr const char* document = R"(
import QtQuick
import ruzazu 1.0

Item {
    id: root
    width: 1600
    height: 900
    property int created: 0
    property int destroyed: 0
    property Component other: Component {
        Item {
            readonly property QtObject user: model.user
            readonly property bool other: true
            Component.onCompleted: root.created++
            Component.onDestruction: root.destroyed++
        }
    }
    property Component invisible: Component {
        QtObject {
            Component.onCompleted: root.created++
        }
    }

    VideoAutoGrid {
        objectName: "grid"
        anchors.fill: parent
        delegate: Item {
            readonly property QtObject user: model.user
            readonly property int row: model.index
            Component.onCompleted: root.created++
            Component.onDestruction: root.destroyed++
        }
    }
}
)";

// Objects given to deleteLater() are not deleted by processEvents(), so a test that counts
// destroyed items has to deliver these events itself. Until then a released item still exists and
// may be looked at.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The item's own x, y, width and height, thus in its parent's coordinates. For a child of the grid
// that is the same space as the tiles, so the result compares directly with tile().
QRectF rectOf(const QQuickItem* item) { return { item->x(), item->y(), item->width(), item->height() }; }

// Rows of its own: objects, duplicates and values that are no object, in the
// order given (the proxy above it does not sort).
class RowListModel : public QAbstractListModel {
public:
    // A flat list: a valid parent is a row, and rows have no children here.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The row's value is served under the display role alone; other roles and the invalid
        // index give an empty QVariant.
        return index.isValid() && role == Qt::DisplayRole ? m_rows.at(index.row()) : QVariant();
    }
    void reset(const QVariantList& rows)
    {
        // The rows must change between the begin and end calls, because models and views above
        // react to those signals and would otherwise read rows that don't match what they were
        // told.
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    void remove(int row)
    {
        // The begin call announces the removal while the row is still in m_rows, so a listener can
        // still read its object at that point.
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }

private:
    QVariantList m_rows;
};

class VideoAutoGridTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, as the constructor compiles a document that
    // names VideoAutoGrid and needs the type to be registered by then.
    static void SetUpTestSuite() { libkelo::registerAllTypes(); }

    VideoAutoGridTest()
    {
        // The log capture is a single shared instance; clearing it here lets a test expect exactly
        // one warning whatever ran before.
        LogCapture::instance().clear();
        proxy.setSourceModel(&users);
        QQmlComponent component(&engine);
        component.setData(document, QUrl(QStringLiteral("qrc:/stage/grid.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!root) {
            // A constructor can't use the fatal ASSERT macros, since they return a value
            // expression. The failure is recorded here, |grid| stays null, and SetUp() then keeps
            // the test body from running.
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        // This sets the visual parent only: the window doesn't own the item, and |root| stays
        // responsible for deleting it.
        root->setParentItem(window.contentItem());
        grid = root->findChild<VideoAutoGrid*>(QStringLiteral("grid"));
    }

    ~VideoAutoGridTest() override
    {
        // The tree goes first and its deferred deletions are delivered at once, while the engine,
        // the window and the models that the items refer to are still alive.
        root.reset();
        flushDeletes();
    }

    void SetUp() override { ASSERT_TRUE(grid); }

    GridLogic& logic() const { return *Access::logic(*grid); }

    // Adds a participant, or replaces the record if the id is known. Rows are ordered by name in
    // these tests, so the name given here decides which tile the participant gets.
    void join(const QString& id, const QString& name, bool vip = false)
    {
        UserInfo info = participants::userInfo(id);
        info.name = name;
        info.vip = vip;
        users.userUpdate(info);
    }
    void rename(const QString& id, const QString& name)
    {
        // Starts from the current record so that nothing but the name changes. The id must belong
        // to a present participant, since the result of the lookup is used directly.
        UserInfo info = users.getUserById(id)->userInfo();
        info.name = name;
        users.userUpdate(info);
    }
    void makeVip(const QString& id)
    {
        UserInfo info = users.getUserById(id)->userInfo();
        info.vip = true;
        users.userUpdate(info);
    }

    // Runs the event loop until no refresh is pending.
    void settle()
    {
        // Returns as soon as the grid has no request outstanding; the 10 seconds are only the
        // limit for failing. One more round of events then lets through what the last pass posted.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Access::pending(*grid); }, 10000));
        QCoreApplication::processEvents();
    }

    // The delegate item showing the participant |id|; null when none does.
    QQuickItem* itemOf(const QString& id) const
    {
        for (QQuickItem* child : grid->childItems()) {
            // An item without a "user" property, or whose user is a plain QObject, gives null here
            // and is passed over. The tests with foreign rows rely on that to tell Ann's item from
            // the other one.
            const auto* user = qobject_cast<const User*>(child->property("user").value<QObject*>());
            if (user && user->id() == id)
                return child;
        }
        return nullptr;
    }

    // What the layout logic wants for the tile, as opposed to where an item is now. The two differ
    // while an animation runs.
    QRectF tile(int index) const
    {
        const GridTile t = logic().tileAt(index);
        return { double(t.x), double(t.y), double(t.width), double(t.height) };
    }

    int created() const { return root->property("created").toInt(); }
    int destroyed() const { return root->property("destroyed").toInt(); }

    // A B C, laid out: tiles 0, 1 and 2 of a 2 x 2 grid.
    void showThree()
    {
        join("a", "Ann");
        join("b", "Ben");
        join("c", "Cid");
        grid->setModel(&proxy);
        settle();
        ASSERT_EQ(grid->childItems().size(), 3);
    }

    // The property names a running group animates on |item|, with their durations.
    QMap<QString, int> animated(QQuickItem* item) const
    {
        // Keyed by property name, so the order in which animations were added to the group doesn't
        // matter in comparisons. An empty map means that the item isn't being animated.
        QMap<QString, int> out;
        QParallelAnimationGroup* group = Access::animationOf(*grid, item);
        if (!group)
            return out;
        for (int i = 0; i < group->animationCount(); ++i) {
            const auto* animation = qobject_cast<QPropertyAnimation*>(group->animationAt(i));
            if (animation)
                out.insert(QString::fromLatin1(animation->propertyName()), animation->duration());
        }
        return out;
    }

    // Members are destroyed in reverse order, so the engine, declared first, outlives the
    // components and items made with it, and |users| outlives the proxy that reads it.
    QQmlEngine engine;
    QQuickWindow window;
    UserModel users;
    UserProxyModel proxy;
    std::unique_ptr<QQuickItem> root;
    VideoAutoGrid* grid = nullptr;
};

TEST_F(VideoAutoGridTest, AReorderMovesTheItemsItHasWithoutMakingNewOnes)
{
    showThree();
    EXPECT_EQ(created(), 3);
    QQuickItem* ann = itemOf("a");
    ASSERT_TRUE(ann);
    EXPECT_EQ(rectOf(ann), tile(0));
    const int passes = Access::layoutPasses(*grid);

    // The order turns from Ann, Ben, Cid into Ben, Cid, Zoe: a goes from tile 0 to 2, b from 1 to
    // 0 and c from 2 to 1.
    rename("a", "Zoe");
    settle();
    EXPECT_EQ(Access::layoutPasses(*grid), passes + 1);
    // Without this, an item that had been thrown away and replaced would still be waiting for
    // deletion, and destroyed() would read 0 regardless.
    flushDeletes();
    EXPECT_EQ(created(), 3);
    EXPECT_EQ(destroyed(), 0);
    EXPECT_EQ(itemOf("a"), ann);
    EXPECT_EQ(rectOf(ann), tile(2));
    EXPECT_EQ(rectOf(itemOf("b")), tile(0));
    EXPECT_EQ(rectOf(itemOf("c")), tile(1));
}

TEST_F(VideoAutoGridTest, RequestsInOnePassOfTheLoopGiveOneLayoutPass)
{
    showThree();
    int passes = Access::layoutPasses(*grid);
    grid->refreshItems();
    grid->refreshItems();
    settle();
    EXPECT_EQ(Access::layoutPasses(*grid), passes + 1);

    passes = Access::layoutPasses(*grid);
    const int refreshes = Access::refreshPasses(*grid);
    // Zero-padded numbers give "Joiner 000" to "Joiner 099". The hundred joins run without
    // returning to the event loop, so they share a single deferred pass; with the first three that
    // makes 103 items.
    for (int i = 0; i < 100; ++i)
        join(QStringLiteral("j%1").arg(i, 3, 10, QChar('0')), QStringLiteral("Joiner %1").arg(i, 3, 10, QChar('0')));
    settle();
    EXPECT_EQ(Access::refreshPasses(*grid), refreshes + 1);
    EXPECT_EQ(Access::layoutPasses(*grid), passes + 1);
    EXPECT_EQ(grid->childItems().size(), 103);
    EXPECT_EQ(created(), 103);
}

TEST_F(VideoAutoGridTest, EachDelegateReadsItsRowObjectAndCreationRow)
{
    showThree();
    for (int row = 0; row < proxy.rowCount(); ++row) {
        const User* user = proxy.userAt(row);
        QQuickItem* item = itemOf(user->id());
        ASSERT_TRUE(item);
        // No row has moved since the items were made, so the row a delegate saw at creation is
        // still its row in the proxy.
        EXPECT_EQ(item->property("user").value<QObject*>(), user);
        EXPECT_EQ(item->property("row").toInt(), row);
        // C++ ownership keeps the JavaScript garbage collector from deleting an item that the grid
        // still holds.
        EXPECT_EQ(QQmlEngine::objectOwnership(item), QQmlEngine::CppOwnership);
    }
}

TEST_F(VideoAutoGridTest, NewItemsTakeTheirTileAtOnce)
{
    grid->setAnimationsEnabled(true);
    // Long enough that a wrongly started animation would still be running, and the tile not yet
    // reached, when the checks are made. The fourth participant fills the last place of the 2 x 2
    // grid.
    grid->setAnimationDuration(10000);
    showThree();
    join("d", "Dan");
    settle();
    QQuickItem* dan = itemOf("d");
    ASSERT_TRUE(dan);
    EXPECT_EQ(rectOf(dan), tile(3));
    EXPECT_EQ(Access::animationOf(*grid, dan), nullptr);
}

TEST_F(VideoAutoGridTest, APureMoveAnimatesItsPositionOverThePositionDuration)
{
    showThree();
    grid->setAnimationsEnabled(true);
    // Two different durations show which setting a property's animation took, and 10 seconds keep
    // it running through the checks.
    grid->setPositionAnimationDuration(10000);
    grid->setSizeAnimationDuration(20000);
    QQuickItem* ann = itemOf("a");
    QQuickItem* cid = itemOf("c");
    rename("a", "Zoe");
    settle();
    // Ann goes down from tile 0 to tile 2, Cid up and right from tile 2 to tile 1.
    EXPECT_EQ(animated(ann), (QMap<QString, int> { { "y", 10000 } }));
    EXPECT_EQ(animated(cid), (QMap<QString, int> { { "x", 10000 }, { "y", 10000 } }));
    // The move has hardly begun, so the position is not yet the target, while the width already
    // equals the tile's because a pure move leaves the size alone.
    EXPECT_NE(rectOf(ann), tile(2));
    EXPECT_EQ(ann->width(), tile(2).width());
    EXPECT_EQ(Access::animationOf(*grid, ann)->state(), QAbstractAnimation::Running);

    // A short move ends at its tile and lets its group go.
    grid->setPositionAnimationDuration(50);
    // The order is back to a, b, c while the long moves are still under way, so the new 50 ms
    // moves must take over from them and end at tiles 0 and 2.
    rename("a", "Abe");
    settle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Access::animations(*grid) == 0; }, 10000));
    EXPECT_EQ(rectOf(ann), tile(0));
    EXPECT_EQ(rectOf(cid), tile(2));
}

TEST_F(VideoAutoGridTest, WithoutMovementAnimationAMoveJumpsButASizeChangeAnimatesThePositionToo)
{
    showThree();
    grid->setAnimationsEnabled(true);
    grid->setAnimateMovement(false);
    grid->setPositionAnimationDuration(10000);
    grid->setSizeAnimationDuration(20000);
    QQuickItem* ann = itemOf("a");
    rename("a", "Zoe");
    settle();
    EXPECT_EQ(Access::animations(*grid), 0);
    EXPECT_EQ(rectOf(ann), tile(2));

    // Narrower: every tile changes size and place.
    root->setWidth(1000);
    settle();
    // A lookup of the duration per property rather than an exact expectation: a tile whose x or y
    // happens to stay the same has no animation for it, and the loop below checks just those
    // present.
    const QMap<QString, int> expected = { { "x", 10000 }, { "y", 10000 }, { "width", 20000 }, { "height", 20000 } };
    for (const char* id : { "a", "b", "c" }) {
        QMap<QString, int> moving = animated(itemOf(id));
        EXPECT_TRUE(moving.contains("width")) << id;
        EXPECT_TRUE(moving.contains("height")) << id;
        for (auto it = moving.cbegin(); it != moving.cend(); ++it)
            EXPECT_EQ(it.value(), expected.value(it.key())) << id << " " << it.key().toStdString();
    }
    // Ann's tile 2 moves left as it shrinks: its x animates with the size.
    EXPECT_TRUE(animated(ann).contains("x"));
}

TEST_F(VideoAutoGridTest, TheAnimationDurationSetsBothDurations)
{
    QSignalSpy duration(grid, &VideoAutoGrid::animationDurationChanged);
    QSignalSpy position(grid, &VideoAutoGrid::positionAnimationDurationChanged);
    QSignalSpy size(grid, &VideoAutoGrid::sizeAnimationDurationChanged);
    grid->setAnimationDuration(500);
    // Setting the same value again must stay silent, which is why the three spies expect one
    // signal and not two.
    grid->setAnimationDuration(500);
    EXPECT_EQ(grid->positionAnimationDuration(), 500);
    EXPECT_EQ(grid->sizeAnimationDuration(), 500);
    EXPECT_EQ(duration.count(), 1);
    EXPECT_EQ(position.count(), 1);
    EXPECT_EQ(size.count(), 1);

    showThree();
    grid->setAnimationsEnabled(true);
    root->setWidth(1000);
    settle();
    for (const int ms : animated(itemOf("a")))
        EXPECT_EQ(ms, 500);
    EXPECT_EQ(animated(itemOf("a")).size(), 4);
}

TEST_F(VideoAutoGridTest, SwitchingAnimationsOffMidMovePutsEveryTileAtItsEnd)
{
    showThree();
    grid->setAnimationsEnabled(true);
    grid->setAnimationDuration(10000);
    // Resizing and renaming before settling puts both into the same move, so the three items all
    // have somewhere to go and three groups are running.
    root->setWidth(1000);
    rename("a", "Zoe");
    settle();
    ASSERT_EQ(Access::animations(*grid), 3);
    QSignalSpy switched(grid, &VideoAutoGrid::animationsEnabledChanged);
    // The positions are checked right after this call without settling: ending the groups and
    // placing the items has to happen inside the setter.
    grid->setAnimationsEnabled(false);
    EXPECT_EQ(switched.count(), 1);
    EXPECT_EQ(Access::animations(*grid), 0);
    EXPECT_EQ(rectOf(itemOf("b")), tile(0));
    EXPECT_EQ(rectOf(itemOf("c")), tile(1));
    EXPECT_EQ(rectOf(itemOf("a")), tile(2));
    flushDeletes();
    EXPECT_EQ(grid->findChildren<QParallelAnimationGroup*>().size(), 0);
}

TEST_F(VideoAutoGridTest, VipsCountApartOnlyWhenAskedAndARecordThatMakesAVipRecomputes)
{
    for (int i = 0; i < 10; ++i)
        join(QStringLiteral("u%1").arg(i), QStringLiteral("User %1").arg(i), i == 3 || i == 7);
    grid->setModel(&proxy);
    // The counts are read before any settling, so they must follow the model and the setting at
    // once; only the items wait for the deferred pass. Of ten users, u3 and u7 are VIPs: 0 and 10
    // at first, then 2 and 8.
    EXPECT_EQ(logic().vipCount(), 0);
    EXPECT_EQ(logic().normalCount(), 10);
    grid->setVipsAlwaysOnTop(true);
    EXPECT_EQ(logic().vipCount(), 2);
    EXPECT_EQ(logic().normalCount(), 8);
    settle();
    // The filter lists its VIPs first: they get the VIP tiles.
    EXPECT_TRUE(logic().tileAt(0).isVip);
    EXPECT_TRUE(logic().tileAt(1).isVip);
    EXPECT_FALSE(logic().tileAt(2).isVip);
    EXPECT_EQ(rectOf(itemOf("u3")), tile(0));

    QSignalSpy recomputed(&logic(), &GridLogic::gridChanged);
    // The number of rows stays at ten and only the split changes, from 2 and 8 to 3 and 7. One
    // changed record must lead to exactly one recomputation.
    makeVip("u5");
    EXPECT_EQ(logic().vipCount(), 3);
    EXPECT_EQ(recomputed.count(), 1);
    settle();
    EXPECT_TRUE(logic().tileAt(2).isVip);
    EXPECT_EQ(grid->childItems().size(), 10);

    grid->setVipsAlwaysOnTop(false);
    EXPECT_EQ(logic().vipCount(), 0);
    EXPECT_EQ(logic().normalCount(), 10);
}

TEST_F(VideoAutoGridTest, ANewModelOrDelegateReleasesEveryItemFirst)
{
    showThree();
    // These raw pointers remain usable after the switch because released items lose their parent
    // at once but are deleted later, when flushDeletes() runs.
    const QList<QQuickItem*> before = grid->childItems();
    UserProxyModel second;
    second.setSourceModel(&users);
    second.setExcludeSelf(true);
    grid->setModel(&second);
    EXPECT_TRUE(grid->childItems().isEmpty());
    for (QQuickItem* item : before)
        EXPECT_EQ(item->parentItem(), nullptr);
    flushDeletes();
    EXPECT_EQ(destroyed(), 3);
    settle();
    EXPECT_EQ(grid->childItems().size(), 3);
    EXPECT_EQ(created(), 6);

    grid->setDelegate(root->property("other").value<QQmlComponent*>());
    EXPECT_TRUE(grid->childItems().isEmpty());
    flushDeletes();
    EXPECT_EQ(destroyed(), 6);
    settle();
    ASSERT_EQ(grid->childItems().size(), 3);
    EXPECT_TRUE(grid->childItems().first()->property("other").toBool());
    // |second| is local to the test and goes before the fixture's grid does, so the grid lets go
    // of it here.
    grid->setModel(nullptr);
}

TEST_F(VideoAutoGridTest, AParticipantWhoLeavesMidAnimationIsReleasedBeforeTheRowGoes)
{
    showThree();
    grid->setAnimationsEnabled(true);
    grid->setAnimationDuration(10000);
    rename("a", "Zoe");
    settle();
    QPointer<QQuickItem> ann = itemOf("a");
    ASSERT_TRUE(ann);
    ASSERT_TRUE(Access::animationOf(*grid, ann));
    bool releasedFirst = false;
    // Runs as the proxy reports the row gone. The item must by then have lost its parent yet still
    // exist, since its deletion is deferred; the QPointer tells a deleted item from a released
    // one.
    QObject::connect(&proxy, &QAbstractItemModel::rowsRemoved, [&] { releasedFirst = ann && !ann->parentItem(); });
    users.userLeft("a");
    EXPECT_TRUE(releasedFirst);
    EXPECT_EQ(Access::animationOf(*grid, ann), nullptr);
    EXPECT_EQ(Access::animations(*grid), 2);
    flushDeletes();
    EXPECT_FALSE(ann);
    EXPECT_EQ(destroyed(), 1);
    settle();
    EXPECT_EQ(grid->childItems().size(), 2);
    // Checked again after the layout pass: a second release of the same item would show up as a
    // higher count.
    EXPECT_EQ(destroyed(), 1);
}

TEST_F(VideoAutoGridTest, TheGridTakesItsTilesAndTheirAnimationsWithItWhenItGoes)
{
    showThree();
    grid->setAnimationsEnabled(true);
    grid->setAnimationDuration(10000);
    rename("a", "Zoe");
    settle();
    QList<QPointer<QQuickItem>> tiles;
    for (QQuickItem* child : grid->childItems())
        tiles << child;
    QPointer<QParallelAnimationGroup> group = Access::animationOf(*grid, itemOf("a"));
    ASSERT_TRUE(group);
    // As when the application ends: no event loop runs after the grid goes.
    root.reset();
    // The grid was a child of root and is gone. There is deliberately no flushDeletes() here, so
    // the QPointers below are null only if the tiles and the group were deleted directly.
    grid = nullptr;
    for (const QPointer<QQuickItem>& tile : tiles)
        EXPECT_FALSE(tile);
    EXPECT_FALSE(group);
}

TEST_F(VideoAutoGridTest, DuplicateAndEmptyRowsKeepTheirTilesEmpty)
{
    join("a", "Ann");
    User* ann = users.getUserById("a");
    QObject plain;
    RowListModel rows;
    rows.reset({ QVariant::fromValue(ann), QVariant::fromValue(ann), QVariant(), QVariant::fromValue(&plain),
        QStringLiteral("no object") });
    SortFilterProxyModelWithSize list;
    list.setSourceModel(&rows);
    // Column -1 switches the proxy's sorting off, so its rows stay in source order and the row
    // numbers below match the tiles.
    list.sort(-1);
    grid->setVipsAlwaysOnTop(true);
    grid->setModel(&list);
    settle();
    // Five rows count as five tiles, but just two get an item: row 0 for Ann and row 3 for the
    // plain object. The repeated user, the empty value and the string leave tiles 1, 2 and 4
    // blank.
    EXPECT_EQ(logic().tileCount(), 5);
    ASSERT_EQ(grid->childItems().size(), 2);
    EXPECT_EQ(rectOf(itemOf("a")), tile(0));
    QQuickItem* other = grid->childItems().at(0) == itemOf("a") ? grid->childItems().at(1) : grid->childItems().at(0);
    EXPECT_EQ(other->property("user").value<QObject*>(), &plain);
    EXPECT_EQ(rectOf(other), tile(3));

    // The duplicate leaves: Ann's item goes with it and comes back for the row that stays.
    rows.remove(1);
    settle();
    flushDeletes();
    EXPECT_EQ(destroyed(), 1);
    ASSERT_EQ(grid->childItems().size(), 2);
    EXPECT_EQ(rectOf(itemOf("a")), tile(0));

    // A reset of as many rows releases every item at once; the next pass makes them anew.
    QObject another;
    // Four rows replace four, so an unchanged count must not be taken for unchanged contents. Two
    // items go, which brings destroyed from 1 to 3, and Ann is now in row 1.
    rows.reset({ QVariant::fromValue(&another), QVariant::fromValue(ann), QVariant(), QVariant() });
    EXPECT_TRUE(grid->childItems().isEmpty());
    settle();
    flushDeletes();
    EXPECT_EQ(destroyed(), 3);
    EXPECT_EQ(grid->childItems().size(), 2);
    EXPECT_EQ(rectOf(itemOf("a")), tile(1));
    grid->setModel(nullptr);
    flushDeletes();
    EXPECT_EQ(destroyed(), 5);
}

TEST_F(VideoAutoGridTest, AModelOrDelegateDeletedWhileHeldReleasesEveryItemOnce)
{
    join("a", "Ann");
    join("b", "Ben");
    auto held = std::make_unique<UserProxyModel>();
    held->setSourceModel(&users);
    grid->setModel(held.get());
    settle();
    ASSERT_EQ(grid->childItems().size(), 2);
    QSignalSpy modelChanged(grid, &VideoAutoGrid::modelChanged);
    // Deleting the model must have the effect of setting it to null: the property reads null, one
    // change signal is sent and the items are released, all before the event loop runs again.
    held.reset();
    EXPECT_EQ(grid->model(), nullptr);
    EXPECT_EQ(modelChanged.count(), 1);
    EXPECT_TRUE(grid->childItems().isEmpty());
    settle();
    flushDeletes();
    EXPECT_EQ(destroyed(), 2);

    auto delegate = std::make_unique<QQmlComponent>(&engine);
    // This delegate doesn't touch the counters on root, so the second half looks at the grid's
    // children rather than at destroyed().
    delegate->setData("import QtQuick\nItem { property QtObject user: model.user }", QUrl("qrc:/stage/tile.qml"));
    ASSERT_TRUE(delegate->isReady()) << delegate->errorString().toStdString();
    grid->setDelegate(delegate.get());
    grid->setModel(&proxy);
    settle();
    ASSERT_EQ(grid->childItems().size(), 2);
    EXPECT_TRUE(itemOf("a"));
    QSignalSpy delegateChanged(grid, &VideoAutoGrid::delegateChanged);
    delegate.reset();
    EXPECT_EQ(grid->delegate(), nullptr);
    EXPECT_EQ(delegateChanged.count(), 1);
    EXPECT_TRUE(grid->childItems().isEmpty());
    settle();
    EXPECT_TRUE(grid->childItems().isEmpty());
}

TEST_F(VideoAutoGridTest, ADelegateThatYieldsNoItemWarnsOnceAndRetriesOnlyAfterAChange)
{
    showThree();
    const int before = created();
    grid->setDelegate(root->property("invisible").value<QQmlComponent*>());
    settle();
    EXPECT_TRUE(grid->childItems().isEmpty());
    // One try per row.
    EXPECT_EQ(created(), before + 3);
    auto warnings = LogCapture::instance().withMessage("delegate yields no visual item");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].level, flog::WARN);
    EXPECT_EQ(warnings[0].field("delegate"), "qrc:/stage/grid.qml");

    // A reorder does not try again; a join does, without a second warning.
    rename("a", "Zoe");
    settle();
    EXPECT_EQ(created(), before + 3);
    // The join makes four rows and a new try for each of them: 3 from before plus 4 gives 7. The
    // warning belongs to the delegate, not to the try, so its count stays at 1.
    join("d", "Dan");
    settle();
    EXPECT_EQ(created(), before + 7);
    EXPECT_TRUE(grid->childItems().isEmpty());
    EXPECT_EQ(LogCapture::instance().count("delegate yields no visual item"), 1u);

    // A delegate with errors: the same, with the component's errors in the record.
    LogCapture::instance().clear();
    QQmlComponent broken(&engine);
    // This one already fails to compile, so no object is made at all and the reason has to come
    // from the component's error text.
    broken.setData("import QtQuick\nItem { noSuchProperty: 1 }", QUrl(QStringLiteral("qrc:/stage/broken.qml")));
    ASSERT_TRUE(broken.isError());
    grid->setDelegate(&broken);
    settle();
    EXPECT_TRUE(grid->childItems().isEmpty());
    warnings = LogCapture::instance().withMessage("delegate yields no visual item");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].field("delegate"), "qrc:/stage/broken.qml");
    EXPECT_NE(warnings[0].field("errors").find("noSuchProperty"), std::string::npos) << warnings[0].text;
    grid->setDelegate(nullptr);
}

// What Qt says while |run| runs.
QStringList qtMessagesDuring(const std::function<void()>& run)
{
    // A Qt message handler is a plain function pointer, so the lambda can't capture anything; a
    // static pointer is how it reaches the list. Calls must therefore not be nested.
    static QStringList* messages = nullptr;
    QStringList caught;
    messages = &caught;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { messages->append(text); });
    run();
    // The old handler goes back before the pointer is cleared, because the temporary one writes
    // through it with each message.
    qInstallMessageHandler(previous);
    messages = nullptr;
    return caught;
}

// A delegate whose making fails as it runs (not when it is compiled) still
// has its creation completed: neither the component nor the engine finds one
// unfinished when it goes.
TEST_F(VideoAutoGridTest, ADelegateThatFailsWhileMadeLeavesNoCreationUnfinished)
{
    qmlRegisterUncreatableType<Refusable>("GridTest", 1, 0, "Refusable", "attached only");
    auto ownEngine = std::make_unique<QQmlEngine>();
    auto refusing = std::make_unique<QQmlComponent>(ownEngine.get());
    refusing->setData("import QtQuick\nimport GridTest\nItem { Refusable.objectName: \"tile\" }",
        QUrl(QStringLiteral("qrc:/stage/refusing.qml")));
    ASSERT_TRUE(refusing->isReady()) << refusing->errorString().toStdString();
    // Set after the component is ready, so that compiling succeeds and the failure falls in the
    // middle of making the item.
    Refusable::refuse = true;
    // A grid, component and engine of the test's own can be taken down within the test, where the
    // messages are being caught. Being outside the document, this grid needs its size set by hand.
    auto ownGrid = std::make_unique<VideoAutoGrid>();
    ownGrid->setSize({ 1600, 900 });
    ownGrid->setParentItem(window.contentItem());
    ownGrid->setDelegate(refusing.get());
    join("a", "Ann");
    join("b", "Ben");
    ownGrid->setModel(&proxy);
    // settle() watches the fixture's grid, so the wait is spelled out for this one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Access::pending(*ownGrid); }, 10000));
    EXPECT_TRUE(ownGrid->childItems().isEmpty());
    auto warnings = LogCapture::instance().withMessage("delegate yields no visual item");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].field("errors").find("attached"), std::string::npos) << warnings[0].text;

    const QString messages = qtMessagesDuring([&] {
        // From user to provider: the grid lets go of its delegate, then the component goes, then
        // the engine it was made with.
        ownGrid.reset();
        refusing.reset();
        ownEngine.reset();
    }).join('\n');
    EXPECT_FALSE(messages.contains("completion pending")) << messages.toStdString();
    EXPECT_FALSE(messages.contains("in the process of being created")) << messages.toStdString();
    Refusable::refuse = false;
}

// Counts that stay apart from the tiles settle instead of asking for pass after pass.
TEST_F(VideoAutoGridTest, TheDeferredRefreshSettlesWhenCountsAndTilesStayApart)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> act;
    };
    // The lambdas hold |this| and look up |grid| and |root| when they are called, so they act on
    // the document that the loop has just rebuilt for their case.
    const QList<Case> cases = {
        { "rows drop to 0 after a layout", [this] { showThree(); },
            [this] {
                users.userLeft("a");
                users.userLeft("b");
                users.userLeft("c");
            } },
        { "a canvas of no area", [this] { root->setWidth(0); },
            [this] {
                join("a", "Ann");
                grid->setModel(&proxy);
            } },
        { "a grid that cannot be found",
            [this] {
                grid->setVipsAlwaysOnTop(true);
                grid->setVipFactor(1025);
            },
            [this] {
                join("v", "Vic", true);
                grid->setModel(&proxy);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new grid and no participants. The old grid goes first, so that
        // it doesn't react to the users being cleared.
        root.reset();
        flushDeletes();
        users.clearUsers();
        flushDeletes();
        QQmlComponent component(&engine);
        component.setData(document, QUrl(QStringLiteral("qrc:/stage/grid.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(root);
        root->setParentItem(window.contentItem());
        grid = root->findChild<VideoAutoGrid*>(QStringLiteral("grid"));
        c.arrange();
        // Taken after arranging, so that passes made by showThree() don't count towards the limit.
        const int before = Access::refreshPasses(*grid);
        c.act();
        // Another request, as a reorder of the model makes one.
        grid->refreshItems();
        QElapsedTimer elapsed;
        elapsed.start();
        // Waits a fixed time instead of using settle(), which would return at the first quiet
        // moment. A grid that keeps asking for another pass would go far beyond three in 200 ms.
        while (elapsed.elapsed() < 200)
            QTest::qWait(10);
        EXPECT_GE(Access::refreshPasses(*grid) - before, 1);
        EXPECT_LE(Access::refreshPasses(*grid) - before, 3);
        EXPECT_FALSE(Access::pending(*grid));
        EXPECT_TRUE(grid->childItems().isEmpty());
    }
}

} // namespace

#include "video_auto_grid_gui_test.moc"
