// The toolbox manager on the main thread with its service on
// "ToolboxServiceThread": inputs reach the service, its updates the models,
// and an option's action opens a web link or goes to the service.
#include "backend/call_fixture.h"
#include "core/shutdown_handler.h"
#include "fake_toolbox_service.h"
#include "log_capture.h"
#include "meetings/toolbox_manager.h"
#include "meetings/toolbox_option.h"
#include "meetings/toolbox_service.h"
#include "toolbox_fixtures.h"
#include "url_recorder.h"

#include <QAbstractItemModelTester>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

using namespace testsupport;
using namespace toolboxFixtures;
using namespace std::chrono_literals;

namespace {

// Drives the manager against a fake service on the call fixture's server. Inputs written on the
// main thread cross to the service thread and updates come back through the event loop, so the
// tests wait for results with the QTRY macros. SetUp starts the server and redirects opened links
// to a recorder before it creates the manager. TearDown has to complete the shutdown before it
// destroys the manager.
class ToolboxManagerTest : public CallFixture {
protected:
    void SetUp() override
    {
        // Arguments that cross threads in queued connections are copied through Qt's meta-type
        // system; with an unregistered type the call is dropped with a warning.
        qRegisterMetaType<QList<ToolboxCardInfo>>("QList<ToolboxCardInfo>");
        qRegisterMetaType<QList<ToolboxOptionInfo>>("QList<ToolboxOptionInfo>");
        qRegisterMetaType<QSet<QString>>("QSet<QString>");
        qRegisterMetaType<GrpcSharedChannel>("GrpcSharedChannel");
        start({ &fake });
        // Every scheme the desktop could be asked to open lands here.
        for (const char* scheme : { "https", "http", "corvane", "tessaro", "javascript", "file" })
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &opened, "open");
        manager = std::make_unique<ToolboxManager>(shutdown.registry());
        // In fatal mode a model that breaks the row notification rules aborts the run at the
        // faulty change instead of failing later at an unrelated check.
        cardTester = std::make_unique<QAbstractItemModelTester>(
            manager->cardModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        controlTester = std::make_unique<QAbstractItemModelTester>(
            manager->controlModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    void TearDown() override
    {
        // A test may already have shut down by itself, in which case there is nothing left to wait
        // for.
        if (!shutdown.registry()->rootMonitor()->isShutdownRequested()) {
            // The spy comes before the request so that a completion emitted during the call is
            // recorded. wait() only sees later emissions, hence the additional look at the count.
            QSignalSpy completed(&shutdown, &ShutdownHandler::shutdownCompleted);
            shutdown.shutdown();
            EXPECT_TRUE(completed.wait(15000) || completed.count() == 1);
        }
        // URL handlers are registered for the whole process and point at a member of this fixture,
        // so they must go before the fixture does.
        for (const char* scheme : { "https", "http", "corvane", "tessaro", "javascript", "file" })
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        // The testers watch models obtained from the manager, so they are released before it.
        controlTester.reset();
        cardTester.reset();
        manager.reset();
    }

    LogCapture log;
    FakeToolboxService fake;
    UrlRecorder opened;
    ShutdownHandler shutdown;
    std::unique_ptr<ToolboxManager> manager;
    std::unique_ptr<QAbstractItemModelTester> cardTester;
    std::unique_ptr<QAbstractItemModelTester> controlTester;
};

} // namespace

TEST_F(ToolboxManagerTest, TheRoomsToolsReachTheModels)
{
    ASSERT_NE(manager->service(), nullptr);
    EXPECT_EQ(manager->service()->thread()->objectName(), "ToolboxServiceThread");
    toolboxService::ListToolsReply reply;
    *reply.add_cards() = wireCard("poll", 1, { "vote", "close" });
    *reply.add_controls() = wireOption("mute-all");
    // The reply is in place before the manager is enabled, so the first refresh already finds it.
    fake.setReply("ListTools", reply);

    QSignalSpy enabledChanged(manager.get(), &ToolboxManager::enabledChanged);
    // These inputs are set while the toolbox is still disabled. The single ListTools call counted
    // below shows that they trigger no request of their own.
    manager->setChannel(channel);
    manager->setToken("join-token");
    manager->setRoomId("room-1");
    manager->setLocale("en");
    EXPECT_FALSE(manager->enabled());
    manager->setEnabled(true);
    manager->setEnabled(true);
    EXPECT_EQ(enabledChanged.count(), 2) << "every write is passed on";
    // The state arrives asynchronously, whereas the two signals above were counted directly after
    // the writes.
    QTRY_VERIFY(manager->enabled());

    QTRY_COMPARE_WITH_TIMEOUT(manager->cardModel()->rowCount(), 1, 5000);
    ToolboxCard* card = manager->cardModel()->card("poll");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->optionModel()->rowCount(), 2);
    ASSERT_NE(card->firstButton(), nullptr);
    // The wire options have no sort value. With equal sorts the smaller id "close" would win, so
    // "vote" shows that the order of the reply is carried into the options.
    EXPECT_EQ(card->firstButton()->id(), "vote");
    QTRY_COMPARE(manager->controlModel()->rowCount(), 1);
    EXPECT_EQ(server.calls("/toolboxService.internal/ListTools").size(), 1u) << "one refresh for both writes";

    // A refresh request asks at once; a removal of an unknown card changes nothing.
    *reply.mutable_cards(0) = wireCard("poll", 1, { "vote" });
    fake.setReply("ListTools", reply);
    emit manager->requestRefresh();
    // The pointer from before the refresh is used again: the card is updated in place, not
    // replaced.
    QTRY_COMPARE(card->optionModel()->rowCount(), 1);
    // Called directly on the main thread, so the row count can be checked right away.
    manager->onCardsRemoved({ "nothing" });
    EXPECT_EQ(manager->cardModel()->rowCount(), 1);

    // A room change empties both models before the new room's tools arrive.
    reply.Clear();
    fake.setReply("ListTools", reply);
    manager->setRoomId("room-2");
    QTRY_COMPARE(manager->cardModel()->rowCount(), 0);
    QTRY_COMPARE(manager->controlModel()->rowCount(), 0);
}

TEST_F(ToolboxManagerTest, ActionsOpenWebLinksOrGoToTheService)
{
    QSignalSpy internal(manager.get(), &ToolboxManager::processInternalAction);
    // A null opened means that no link may reach the desktop, and a null error that no message is
    // checked. posted says whether the signal to the service is expected.
    struct Case {
        const char* name;
        ToolboxOptionInfo info;
        const char* opened;
        bool posted;
        const char* error;
    };
    // For an external option only http and https reach the desktop. Other schemes, and text
    // without a scheme, are refused with an error. An internal option is posted to the service
    // instead and opens nothing locally.
    const Case cases[] = {
        { "external https", option("o", ToolboxOptionType::Button, 0, "https://tools.example.invalid/a?b=1", true),
            "https://tools.example.invalid/a?b=1", false, nullptr },
        { "external http", option("o", ToolboxOptionType::Button, 0, "http://tools.example.invalid/", true),
            "http://tools.example.invalid/", false, nullptr },
        { "own scheme", option("o", ToolboxOptionType::Button, 0, "corvane:join?room=x", true), nullptr, false,
            "refused to open toolbox link that is not a web link" },
        { "other client", option("o", ToolboxOptionType::Button, 0, "tessaro://join/x", true), nullptr, false,
            "refused to open toolbox link that is not a web link" },
        { "script", option("o", ToolboxOptionType::Button, 0, "javascript:alert(1)", true), nullptr, false,
            "refused to open toolbox link that is not a web link" },
        { "file", option("o", ToolboxOptionType::Button, 0, "file:///etc/passwd", true), nullptr, false,
            "refused to open toolbox link that is not a web link" },
        { "no scheme", option("o", ToolboxOptionType::Button, 0, "tools.example.invalid/a", true), nullptr, false,
            "refused to open toolbox link that is not a web link" },
        { "empty url", option("o", ToolboxOptionType::Button, 0, "", true), nullptr, false,
            "cannot process action on option due to empty url" },
        { "internal", option("i", ToolboxOptionType::Button, 0, "https://tools.example.invalid/post", false), nullptr,
            true, nullptr },
        { "internal, disabled all the same",
            [] {
                // option() has no parameter for the enabled flag, so the record is adjusted here.
                // The manager does not look at the flag: the action is posted as for an enabled
                // option.
                auto o = option("i", ToolboxOptionType::Button, 0, "https://tools.example.invalid/post", false);
                o.enabled = false;
                return o;
            }(),
            nullptr, true, nullptr },
    };
    for (const Case& c : cases) {
        // The recorder, the spy and the log outlive a single case; without clearing them the
        // counts would add up over the table.
        opened.urls.clear();
        internal.clear();
        log.clear();
        ToolboxOption item(c.info, nullptr);
        // The action must leave the local checked state alone.
        QSignalSpy itemChanged(&item, &ToolboxOption::checkedChanged);
        manager->processAction(&item);
        if (c.opened) {
            ASSERT_EQ(opened.urls.size(), 1) << c.name;
            EXPECT_EQ(opened.urls[0], QUrl(c.opened)) << c.name;
        } else {
            EXPECT_TRUE(opened.urls.isEmpty()) << c.name;
        }
        ASSERT_EQ(internal.count(), c.posted ? 1 : 0) << c.name;
        if (c.posted) {
            // The signal carries id, url and text, in this order.
            EXPECT_EQ(internal.at(0), (QVariantList { "i", "https://tools.example.invalid/post", "text-i" }));
        }
        if (c.error) {
            const auto refused = log.withMessage(c.error);
            ASSERT_EQ(refused.size(), 1u) << c.name;
            EXPECT_EQ(refused[0].level, flog::ERRO);
        }
        EXPECT_EQ(itemChanged.count(), 0);
    }
    manager->processAction(nullptr);
    // The log was last cleared at the start of the final case, which leaves exactly this one
    // message.
    EXPECT_EQ(log.count("cannot process action on a null option"), 1u);
}

TEST_F(ToolboxManagerTest, AfterShutdownNothingReachesTheService)
{
    manager->setEnabled(true);
    // Waiting for true first makes the false after the request a real change.
    QTRY_VERIFY(manager->enabled());
    QSignalSpy completed(&shutdown, &ShutdownHandler::shutdownCompleted);
    shutdown.shutdown();
    EXPECT_FALSE(manager->enabled()) << "false from the request on";
    // The service pointer is already null when shutdown() returns, before completion is awaited,
    // so callers have to expect null from the request on.
    EXPECT_EQ(manager->service(), nullptr);
    EXPECT_TRUE(completed.wait(15000) || completed.count() == 1);
    // Setters stay callable after the shutdown and have no effect.
    manager->setRoomId("room-1");
    manager->setEnabled(true);
    EXPECT_FALSE(manager->enabled());
    // Runs the event loop for a while so that a stray queued call would have time to reach the
    // server. No channel was ever set, so the first enabling must not have produced a call either.
    QTest::qWait(100);
    EXPECT_TRUE(server.calls().empty());
}
