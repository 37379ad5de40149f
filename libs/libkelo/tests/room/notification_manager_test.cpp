// In-app notifications: the manager's rows and signals, contexts taking their
// notifications with them, the forms of notify, and the proxy's order.
#include "event_waits.h"
#include "log_capture.h"
#include "room/notification_manager.h"
#include "room/notification_proxy_model.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStringListModel>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Sends notifications through a manager, which is a list model of NotificationInfo items, and
// checks its rows and signals, then views the same rows through a sorting proxy. Each notify call
// with a context appends a row and announces the item. When a context is destroyed, its items lose
// it at once, but their rows leave only when the event loop runs, so tests must drain events
// before counting again. The manager is held by pointer so that a test can destroy it early, and a
// model tester aborts on any breach of the model rules.
class NotificationManagerTest : public ::testing::Test {
protected:
    NotificationManagerTest() { LogCapture::instance().clear(); }

    // Reads the item through the model's own data path. The pointer belongs to the manager and is
    // valid only while its row exists.
    NotificationInfo* row(int index) const
    {
        return manager->data(manager->index(index, 0), Qt::DisplayRole).value<NotificationInfo*>();
    }

    // Must stay the first member: the tester and the spies below take its address during their own
    // construction, and members are built in order of declaration.
    std::unique_ptr<NotificationManager> manager = std::make_unique<NotificationManager>();
    QAbstractItemModelTester tester { manager.get(), QAbstractItemModelTester::FailureReportingMode::Fatal };
    QSignalSpy received { manager.get(), &NotificationManager::notificationReceived };
    QSignalSpy inserted { manager.get(), &QAbstractItemModel::rowsInserted };
    QSignalSpy removed { manager.get(), &QAbstractItemModel::rowsRemoved };
    // As the last member it is destroyed first, normally while the manager still holds its
    // notifications. The manager has to cope with that at the end of a test.
    NotificationContext app;
};

TEST_F(NotificationManagerTest, NullContextAddsNothing)
{
    manager->notify(nullptr, NotificationType::Error, NotificationInfo::Priority_Max, "title", "message", true, "i");
    manager->notify(nullptr, NotificationInfo::Priority_Low, "title", "message");
    EXPECT_EQ(manager->rowCount(), 0);
    EXPECT_EQ(received.count(), 0);
    EXPECT_EQ(inserted.count(), 0);
    // A null context is ignored silently: not even a warning may be logged.
    EXPECT_TRUE(LogCapture::instance().records().empty());
}

TEST_F(NotificationManagerTest, EveryFormEndsInTheFullOne)
{
    struct Expected {
        NotificationType::Type type;
        NotificationInfo::Priority priority;
        bool requiresConfirmation;
        QString icon;
    };
    // The shorter forms fill in what they leave out: type Discreet, no confirmation and an empty
    // icon. The table below lists the outcome for each call in order.
    manager->notify(&app, NotificationInfo::Priority_Low, "a", "m");
    manager->notify(&app, NotificationType::Warning, NotificationInfo::Priority_High, "b", "m");
    manager->notify(&app, NotificationInfo::Priority_Min, "c", "m", true);
    manager->notify(&app, NotificationInfo::Priority_Min, "d", "m", true, "qrc:/icon.svg");
    manager->notify(&app, NotificationType::Error, NotificationInfo::Priority_Max, "e", "", false, "x.svg");
    const Expected expected[] = {
        { NotificationType::Discreet, NotificationInfo::Priority_Low, false, "" },
        { NotificationType::Warning, NotificationInfo::Priority_High, false, "" },
        { NotificationType::Discreet, NotificationInfo::Priority_Min, true, "" },
        { NotificationType::Discreet, NotificationInfo::Priority_Min, true, "qrc:/icon.svg" },
        { NotificationType::Error, NotificationInfo::Priority_Max, false, "x.svg" },
    };
    ASSERT_EQ(manager->rowCount(), 5);
    ASSERT_EQ(received.count(), 5);
    EXPECT_EQ(inserted.count(), 5);
    for (int i = 0; i < 5; ++i) {
        NotificationInfo* n = row(i);
        ASSERT_NE(n, nullptr);
        // The signal carries the same object that the row holds, not a copy of it.
        EXPECT_EQ(received.at(i).at(0).value<NotificationInfo*>(), n) << i;
        // The titles run from a to e, so 'a' + i also proves that the rows are kept in the order
        // of the calls.
        EXPECT_EQ(n->title(), QString(QChar('a' + i))) << i;
        EXPECT_EQ(n->type(), expected[i].type) << i;
        EXPECT_EQ(n->priority(), expected[i].priority) << i;
        EXPECT_EQ(n->requiresConfirmation(), expected[i].requiresConfirmation) << i;
        EXPECT_EQ(n->icon(), expected[i].icon) << i;
        EXPECT_EQ(n->context(), &app);
        // Being the parent, the manager deletes the items. The context is only referred to and
        // owns none of them.
        EXPECT_EQ(n->parent(), manager.get());
        EXPECT_EQ(manager->get(i).value<NotificationInfo*>(), n);
    }
    EXPECT_EQ(row(4)->message(), QString());
    // Past the end: a null item; outside the model: nothing.
    EXPECT_EQ(manager->data(manager->index(5, 0)).value<NotificationInfo*>(), nullptr);
    EXPECT_FALSE(manager->data(QModelIndex()).isValid());
    EXPECT_EQ(manager->roleNames().value(Qt::DisplayRole), "notification");
}

TEST_F(NotificationManagerTest, IdsAreBracedUniqueUuidsAndTimesAreNow)
{
    // Describes a random UUID in lower case: the third group starts with version 4 and the fourth
    // with a variant digit of 8, 9, a or b. 36 characters plus the two braces make the 38 checked
    // below.
    static const QRegularExpression form("^\\{[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\}$");
    const QDateTime before = QDateTime::currentDateTime();
    QSet<QString> ids;
    for (int i = 0; i < 200; ++i)
        manager->notify(&app, NotificationInfo::Priority_Default, "t", "m");
    // Taken before the rows are read. A creation time worked out on reading instead of being
    // stored by notify could then fall after this limit.
    const QDateTime after = QDateTime::currentDateTime();
    for (int i = 0; i < manager->rowCount(); ++i) {
        const QString id = row(i)->id();
        EXPECT_EQ(id.size(), 38);
        EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        ids.insert(id);
        EXPECT_GE(row(i)->createdAt(), before);
        EXPECT_LE(row(i)->createdAt(), after);
    }
    EXPECT_EQ(ids.size(), 200);
}

TEST_F(NotificationManagerTest, DestroyedContextTakesItsRowsOnTheNextTurn)
{
    auto panel = std::make_unique<NotificationContext>();
    manager->notify(&app, NotificationInfo::Priority_Default, "keep 1", "");
    manager->notify(panel.get(), NotificationInfo::Priority_Default, "go 1", "");
    manager->notify(&app, NotificationInfo::Priority_Default, "keep 2", "");
    manager->notify(panel.get(), NotificationInfo::Priority_Default, "go 2", "");
    // Fetched while the context is alive. The item outlives panel.reset, which makes it possible
    // to look at its cleared context before the event loop removes it.
    NotificationInfo* gone = row(1);
    QSignalSpy contextChanged(gone, &NotificationInfo::contextChanged);

    // The two doomed rows, 1 and 3, are not neighbours, so they cannot leave as one block and the
    // positions shift between the two removals.
    panel.reset();
    EXPECT_EQ(contextChanged.count(), 1);
    EXPECT_EQ(gone->context(), nullptr);
    // The rows stay until the event loop turns.
    EXPECT_EQ(manager->rowCount(), 4);
    EXPECT_EQ(removed.count(), 0);

    testsupport::drainEvents(3);
    ASSERT_EQ(manager->rowCount(), 2);
    EXPECT_EQ(removed.count(), 2);
    // Arguments 1 and 2 are the first and last removed row. Their being equal shows that each
    // signal stands for a single row.
    for (const QList<QVariant>& removal : removed)
        EXPECT_EQ(removal.at(1).toInt(), removal.at(2).toInt());
    EXPECT_EQ(row(0)->title(), "keep 1");
    EXPECT_EQ(row(1)->title(), "keep 2");
    // Each destroyed item was still found in the model. Looking it up after its row had gone would
    // have logged this warning.
    EXPECT_EQ(LogCapture::instance().count("destroyed notification is missing from the model"), 0u);
}

TEST_F(NotificationManagerTest, SizeFollowsTheRows)
{
    QSignalSpy size(manager.get(), &ItemModelBase::sizeChanged);
    auto panel = std::make_unique<NotificationContext>();
    manager->notify(panel.get(), NotificationInfo::Priority_Default, "t", "");
    EXPECT_EQ(manager->size(), 1);
    // One size change for the insertion, and a second one below once the deferred removal has run.
    EXPECT_EQ(size.count(), 1);
    panel.reset();
    testsupport::drainEvents(3);
    EXPECT_EQ(manager->size(), 0);
    EXPECT_EQ(size.count(), 2);
}

TEST_F(NotificationManagerTest, AnUnknownDestroyedObjectIsLoggedAndChangesNothing)
{
    manager->notify(&app, NotificationInfo::Priority_Default, "t", "");
    QObject stranger;
    // Calls the handler directly with an object that was never added. It must not fall back to
    // removing some other row.
    manager->onNotificationInfoDestroyed(&stranger);
    EXPECT_EQ(manager->rowCount(), 1);
    EXPECT_EQ(removed.count(), 0);
    const auto warnings = LogCapture::instance().withMessage("destroyed notification is missing from the model");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].level, flog::WARN);
    EXPECT_FALSE(warnings[0].field("obj").empty());
}

TEST_F(NotificationManagerTest, DestructionRemovesAllRowsAtOnceAndDeletesTheItems)
{
    for (int i = 0; i < 3; ++i)
        manager->notify(&app, NotificationInfo::Priority_Default, "t", "");
    // A QSignalSpy can be neither copied nor moved, so the vector holds pointers. The spies have
    // to be attached now, as the rows cannot be reached once the manager is gone.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int i = 0; i < 3; ++i)
        spies.push_back(std::make_unique<QSignalSpy>(row(i), &QObject::destroyed));
    QSignalSpy aboutToRemove(manager.get(), &QAbstractItemModel::rowsAboutToBeRemoved);
    manager.reset();
    // One announcement covering rows 0 to 2, unlike a destroyed context, whose rows go one by one.
    ASSERT_EQ(aboutToRemove.count(), 1);
    EXPECT_EQ(aboutToRemove.at(0).at(1).toInt(), 0);
    EXPECT_EQ(aboutToRemove.at(0).at(2).toInt(), 2);
    for (const auto& spy : spies)
        EXPECT_EQ(spy->count(), 1);
    // Deleting the items while the manager goes down must not end in the handler for destroyed
    // notifications, which would no longer find them and would log this.
    EXPECT_EQ(LogCapture::instance().count("destroyed notification is missing from the model"), 0u);
    // The context outlives the manager without reaching into it.
}

TEST_F(NotificationManagerTest, ContextSettersNotifyOnChangesOnly)
{
    NotificationContext context;
    EXPECT_EQ(context.name(), QString());
    EXPECT_TRUE(context.display());
    QSignalSpy name(&context, &NotificationContext::nameChanged);
    QSignalSpy display(&context, &NotificationContext::displayChanged);
    context.setName("video");
    context.setName("video");
    // A context starts with display on, so only the first of these writes is a change.
    context.setDisplay(false);
    context.setDisplay(false);
    EXPECT_EQ(context.name(), "video");
    EXPECT_FALSE(context.display());
    EXPECT_EQ(name.count(), 1);
    EXPECT_EQ(display.count(), 1);
}

TEST_F(NotificationManagerTest, ProxyKeepsCreationOrderWithinOneMillisecond)
{
    // Without model checkers attached, hundreds of notifications share each millisecond.
    NotificationManager fast;
    // Uses a manager of its own, since the fixture's one has a model tester attached that slows
    // each insertion.
    NotificationProxyModel proxy;
    proxy.setSourceModel(&fast);
    QSignalSpy proxyReceived(&proxy, &NotificationProxyModel::notificationReceived);
    const int count = 300;
    for (int i = 0; i < count; ++i)
        fast.notify(&app, NotificationInfo::Priority_Default, QString::number(i), "");
    ASSERT_EQ(proxy.rowCount(), count);
    EXPECT_EQ(proxy.size(), count);
    EXPECT_EQ(proxyReceived.count(), count);
    int ties = 0;
    for (int i = 0; i < count; ++i) {
        auto* n = proxy.get(i).value<NotificationInfo*>();
        // The titles are numbers as text, so ordering by title would put 10 before 2. Only
        // creation order passes.
        EXPECT_EQ(n->title(), QString::number(i)) << i;
        if (i > 0 && n->createdAt() == proxy.get(i - 1).value<NotificationInfo*>()->createdAt())
            ++ties;
    }
    // Guards the test itself: without at least one pair of equal times, sorting by time alone
    // would pass and the order within a tie would go unchecked.
    EXPECT_GT(ties, 0);
    // Sorting again from scratch keeps the same order.
    proxy.invalidate();
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(proxy.get(i).value<NotificationInfo*>()->title(), QString::number(i)) << i;
}

TEST_F(NotificationManagerTest, ProxyPutsTheOldestFirst)
{
    NotificationProxyModel proxy;
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    proxy.setSourceModel(manager.get());
    manager->notify(&app, NotificationInfo::Priority_Default, "old", "");
    // Creation times are compared in milliseconds, so the pause makes the two differ. With equal
    // times, reversing the sort order would not be sure to swap them.
    QThread::msleep(3);
    manager->notify(&app, NotificationInfo::Priority_Default, "new", "");
    EXPECT_EQ(proxy.get(0).value<NotificationInfo*>()->title(), "old");
    proxy.setSortOrder(Qt::DescendingOrder);
    EXPECT_EQ(proxy.get(0).value<NotificationInfo*>()->title(), "new");
}

TEST_F(NotificationManagerTest, ProxyRefusesOtherSources)
{
    NotificationProxyModel proxy;
    proxy.setSourceModel(manager.get());
    QStringListModel other;
    proxy.setSourceModel(&other);
    proxy.setSourceModel(nullptr);
    // Both the foreign model and nullptr are refused and logged, and the source set first stays in
    // place.
    EXPECT_EQ(proxy.sourceModel(), manager.get());
    const auto errors
        = LogCapture::instance().withMessage("NotificationProxyModel only accepts NotificationsManager as source");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].level, flog::ERRO);
    EXPECT_FALSE(errors[0].field("obj").empty());
}

} // namespace
