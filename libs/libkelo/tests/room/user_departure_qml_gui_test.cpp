// QML bound to participants that leave: the items stay until the event loop
// comes back, then go together; bindings and delegates that referred to them
// see null instead of a deleted object.
#include "room/user_model.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Goes through the same update call for a new participant and for one that comes back. The second
// argument stays empty, as these tests read nothing but the id and the name.
void join(UserModel& model, const QString& id, const QString& name)
{
    UserInfo info;
    info.id = id;
    info.name = name;
    model.userUpdate(info, {});
}

// Delivers pending deferred deletes for whatever object they are addressed to. The event type has
// to be named: with no event loop running, a plain sendPostedEvents() holds deferred deletes back.
void letTheLoopComeBack() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class UserDepartureQmlTest : public ::testing::Test {
protected:
    // The model is passed as an initial property because the documents declare it required and
    // their bindings read it while being created. A failure here is an EXPECT, since ASSERT cannot
    // be used in a function that returns a value; callers assert the result themselves.
    std::unique_ptr<QObject> load(const QByteArray& qml)
    {
        QQmlComponent component(&engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/departure.qml")));
        std::unique_ptr<QObject> object(component.createWithInitialProperties({ { "users", QVariant::fromValue(&model) } }));
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return object;
    }

    // Members are destroyed in reverse order, so the model goes before the engine. The loaded
    // document is a local of the test and goes before both.
    QQmlEngine engine;
    UserModel model;
};

TEST_F(UserDepartureQmlTest, BindingToALeavingParticipantSeesNullOnceItIsDeleted)
{
    join(model, "u-1", "Ana");
    join(model, "u-2", "Bo");
    // Covers two ways to hold a participant: a typed property read by a binding, and a var
    // property read by a function at the moment it is called.
    auto root = load(R"(
        import QtQml
        QtObject {
            required property var users
            property QtObject participant: users.getUserById("u-1")
            property var kept: users.getUserById("u-2")
            readonly property string shown: participant ? participant.name : "gone"
            function keptName() { return kept ? kept.name : "gone" }
        }
    )");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->property("shown").toString(), "Ana");

    // A QPointer turns null when its object is destroyed, which separates leaving the model from
    // being deleted.
    QPointer<User> first = model.getUserById("u-1");
    QPointer<User> second = model.getUserById("u-2");
    model.userLeft("u-1");
    model.userLeft("u-2");
    // Still there while the turn of the loop that removed them runs.
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(root->property("shown").toString(), "Ana");
    // The rows go at once although the two items still exist, so a count of 0 and the name "Ana"
    // hold together here.
    EXPECT_EQ(model.rowCount(), 0);

    letTheLoopComeBack();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(root->property("shown").toString(), "gone");
    // A QML function without a declared return type hands back a QVariant, so the call has to ask
    // for one.
    QVariant kept;
    ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "keptName", Q_RETURN_ARG(QVariant, kept)));
    EXPECT_EQ(kept.toString(), "gone");
}

TEST_F(UserDepartureQmlTest, DelegatesOfDepartedRowsGoWithoutTouchingDeletedItems)
{
    for (int i = 0; i < 20; ++i)
        join(model, QStringLiteral("u-%1").arg(i), QStringLiteral("Name %1").arg(i));
    // Every completed delegate overwrites root.last, so it refers to the participant whose
    // delegate completed latest. shownNames() reads through the live delegates and not the model,
    // so it would meet a stale one.
    auto root = load(R"(
        import QtQuick
        Item {
            id: root
            required property var users
            property var last: null
            Repeater {
                id: rows
                model: users
                delegate: Item {
                    required property var user
                    readonly property string name: user ? user.name : "gone"
                    Component.onCompleted: root.last = user
                }
            }
            function shownNames() {
                let out = []
                for (let i = 0; i < rows.count; ++i)
                    out.push(rows.itemAt(i).name)
                return out
            }
            function lastName() { return last ? last.name : "gone" }
        }
    )");
    ASSERT_TRUE(root);
    QVariant names;
    ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "shownNames", Q_RETURN_ARG(QVariant, names)));
    EXPECT_EQ(names.toStringList().size(), 20);

    // Attached while the model can still look the participant up by id.
    QSignalSpy destroyed(model.getUserById("u-19"), &QObject::destroyed);
    // Half leave in one turn, among them the one the document keeps; one comes back at once.
    for (int i = 10; i < 20; ++i)
        model.userLeft(QStringLiteral("u-%1").arg(i));
    join(model, "u-12", "Name 12 again");
    ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "shownNames", Q_RETURN_ARG(QVariant, names)));
    // 20 rows less the 10 that left, plus the one that came back, gives 11, with the returned one
    // at the end.
    EXPECT_EQ(names.toStringList().size(), 11);
    EXPECT_EQ(names.toStringList().last(), "Name 12 again");
    EXPECT_EQ(destroyed.count(), 0);

    letTheLoopComeBack();
    EXPECT_EQ(destroyed.count(), 1);
    QVariant last;
    ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "lastName", Q_RETURN_ARG(QVariant, last)));
    // The returned participant's new delegate took over root.last, so deleting u-19 does not turn
    // it into "gone".
    EXPECT_EQ(last.toString(), "Name 12 again");
    ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "shownNames", Q_RETURN_ARG(QVariant, names)));
    EXPECT_EQ(names.toStringList().size(), 11);

    // The rest leave too, the model goes with departures still waiting.
    model.clearUsers();
    ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "shownNames", Q_RETURN_ARG(QVariant, names)));
    EXPECT_TRUE(names.toStringList().isEmpty());
    root.reset();
}

TEST(UserDepartures, ItemsLeavingInOneTurnGoWithOneDeferredDelete)
{
    // Flushes deferred deletes left by earlier tests, which would otherwise be counted below.
    letTheLoopComeBack();
    UserModel model;
    for (int i = 0; i < 50; ++i)
        join(model, QStringLiteral("u-%1").arg(i), QStringLiteral("Name %1").arg(i));
    QList<QPointer<User>> leaving;
    for (int i = 0; i < 50; ++i)
        leaving.append(model.getUserById(QStringLiteral("u-%1").arg(i)));
    for (int i = 0; i < 25; ++i)
        model.userLeft(QStringLiteral("u-%1").arg(i));
    // 25 leave one by one and 25 through the clearing; both routes must end up in the same
    // deferred delete.
    model.clearUsers();
    for (const auto& user : leaving)
        ASSERT_TRUE(user);

    // One posted deferred delete takes all of them.
    int deferred = 0;
    struct Counter : QObject {
        int* count;
        explicit Counter(int* c) : count(c) { }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::DeferredDelete)
                ++*count;
            return false;
        }
    } counter(&deferred);
    // A filter on the application object sees events for other objects of this thread too. It
    // returns false, so the deletes still take place while being counted.
    QCoreApplication::instance()->installEventFilter(&counter);
    letTheLoopComeBack();
    QCoreApplication::instance()->removeEventFilter(&counter);
    EXPECT_EQ(deferred, 1);
    for (const auto& user : leaving)
        EXPECT_FALSE(user);

    // A later turn has a holder of its own.
    join(model, "u-late", "Late");
    QPointer<User> late = model.getUserById("u-late");
    model.userLeft("u-late");
    ASSERT_TRUE(late);
    letTheLoopComeBack();
    EXPECT_FALSE(late);
}

TEST(UserDepartures, TheModelGoingFirstTakesTheWaitingItemsWithIt)
{
    auto model = std::make_unique<UserModel>();
    join(*model, "u-1", "Ana");
    QPointer<User> user = model->getUserById("u-1");
    model->userLeft("u-1");
    ASSERT_TRUE(user);
    model.reset();
    EXPECT_FALSE(user);
    // Destroying an object removes its posted events, so this turn must find nothing left to
    // delete twice.
    letTheLoopComeBack();
}

} // namespace
