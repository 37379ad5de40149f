// The transcription manager on the main thread with its service on
// "TranscriptionServiceThread" against the fake transcription service: writes
// are requests, properties follow what the service confirms, the reading
// language falls back to the transcription itself, and the two views with
// the switched-on translation languages first re-sort only when those change.
#include "backend/call_fixture.h"
#include "core/shutdown_handler.h"
#include "fake_transcription_service.h"
#include "log_capture.h"
#include "meetings/transcription_manager.h"
#include "meetings/transcription_service.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

using namespace testsupport;
using namespace std::chrono_literals;

namespace {

constexpr char kGetSettings[] = "/transcriptionService.TranscriptionService/GetSettings";
constexpr char kUpdateSettings[] = "/transcriptionService.TranscriptionService/UpdateSettings";

QSet<QString> set(const QStringList& codes) { return QSet<QString>(codes.cbegin(), codes.cend()); }

QStringList rows(const QAbstractItemModel* model)
{
    QStringList codes;
    for (int row = 0; row < model->rowCount(); ++row)
        codes << model->index(row, 0).data().toString();
    return codes;
}

transcriptionService::GetSettingsReply settingsReply(
    bool enabled, bool active, const std::string& spoken, std::initializer_list<std::string> languages = {})
{
    transcriptionService::GetSettingsReply reply;
    reply.set_enabled(enabled);
    reply.set_active(active);
    reply.mutable_spokenlanguage()->set_default_(spoken);
    reply.mutable_spokenlanguage()->set_allowuseroverride(true);
    for (const auto& language : languages)
        reply.add_languages(language);
    return reply;
}

class TranscriptionManagerTest : public CallFixture {
protected:
    void SetUp() override
    {
        LogCapture::instance().clear();
        qRegisterMetaType<QSet<QString>>("QSet<QString>");
        qRegisterMetaType<GrpcSharedChannel>("GrpcSharedChannel");
        start({ &fake });
        english.load(":/corvane-en");
        QCoreApplication::installTranslator(&english);
        manager = std::make_unique<TranscriptionManager>(shutdown.registry());
        for (QAbstractItemModel* model :
            std::initializer_list<QAbstractItemModel*> { manager->languageModel(), manager->languageProxyModel(),
                manager->languageProxyModelSorted(), manager->translationLanguageModel(),
                manager->translationLanguageProxyModel(), manager->allTranslationLanguageModel(),
                manager->allTranslationLanguageProxyModel(), manager->allTranslationLanguageProxyModelSorted() })
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }

    void TearDown() override
    {
        if (!shutdown.registry()->rootMonitor()->isShutdownRequested()) {
            QSignalSpy completed(&shutdown, &ShutdownHandler::shutdownCompleted);
            shutdown.shutdown();
            EXPECT_TRUE(completed.wait(15000) || completed.count() == 1);
        }
        testers.clear();
        manager.reset();
        QCoreApplication::removeTranslator(&english);
    }

    // Gives the manager its inputs and waits for the first refresh's values.
    void join()
    {
        manager->setChannel(channel);
        manager->setToken("join-token");
        manager->setRoomId("room-1");
        manager->setSelfUserId("me");
        manager->setEnabled(true);
        emit manager->requestRefresh();
        ASSERT_TRUE(server.waitForCalls(2, 10s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return manager->roomSpokenLanguage() == "de-DE"; }, 10000));
    }

    ShutdownHandler shutdown;
    FakeTranscriptionService fake;
    QTranslator english;
    std::unique_ptr<TranscriptionManager> manager;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

} // namespace

TEST_F(TranscriptionManagerTest, StartsIdleWithTheTranscriptionItself)
{
    EXPECT_EQ(TranscriptionManager::transcriptionOnlyCode, "-");
    EXPECT_EQ(manager->property("transcriptionOnlyCode").toString(), "-");
    EXPECT_EQ(manager->translationLanguage(), "-");
    EXPECT_FALSE(manager->serviceAvailable());
    EXPECT_EQ(manager->languageModel()->roleNames().value(Qt::DisplayRole), "language");
    EXPECT_EQ(manager->languageProxyModelSorted()->priorityModel(), manager->translationLanguageModel());
    EXPECT_EQ(manager->allTranslationLanguageProxyModelSorted()->priorityModel(), manager->translationLanguageModel());
    EXPECT_EQ(manager->translationLanguageProxyModel()->priorityModel(), nullptr);
    ASSERT_NE(manager->service(), nullptr);
    EXPECT_EQ(manager->service()->thread()->objectName(), "TranscriptionServiceThread");
    EXPECT_EQ(LogCapture::instance().count("created transcription manager"), 1u);
}

TEST_F(TranscriptionManagerTest, WritesAreRequestsAndPropertiesFollowTheService)
{
    fake.setReply("GetSettings", settingsReply(true, false, "de-DE", { "fr-FR" }));
    join();
    EXPECT_TRUE(manager->serviceAvailable());
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->translationLanguageModel()->contains("fr-FR"); }, 10000));

    // Accepted: the property changes when the service has confirmed it.
    QSignalSpy requested(manager.get(), &TranscriptionManager::requestRoomSpokenLanguageChange);
    QSignalSpy changed(manager.get(), &TranscriptionManager::roomSpokenLanguageChanged);
    manager->setProperty("roomSpokenLanguage", "en-US");
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(manager->roomSpokenLanguage(), "de-DE");
    ASSERT_TRUE(changed.wait(10000));
    EXPECT_EQ(manager->roomSpokenLanguage(), "en-US");

    // Refused by the backend: the property stays.
    CallScript refused;
    refused.status = grpc::Status(grpc::StatusCode::PERMISSION_DENIED, "no");
    server.setScript(kUpdateSettings, refused);
    server.clearCalls();
    QSignalSpy active(manager.get(), &TranscriptionManager::activeChanged);
    manager->setProperty("active", true);
    ASSERT_TRUE(server.waitForCalls(1, 10s));
    QTest::qWait(100);
    EXPECT_FALSE(manager->active());
    EXPECT_EQ(active.count(), 0);

    // Writing the current value: no request, except for serviceAvailable.
    QSignalSpy activeRequests(manager.get(), &TranscriptionManager::requestActiveChange);
    QSignalSpy availableRequests(manager.get(), &TranscriptionManager::requestServiceAvailableChange);
    QSignalSpy spokenRequests(manager.get(), &TranscriptionManager::requestUserSpokenLanguageChange);
    QSignalSpy overrideRequests(manager.get(), &TranscriptionManager::requestUserSpokenLanguageOverrideAllowedChange);
    manager->setProperty("active", false);
    manager->setProperty("userSpokenLanguage", manager->userSpokenLanguage());
    manager->setProperty("userSpokenLanguageOverrideAllowed", manager->userSpokenLanguageOverrideAllowed());
    manager->setProperty("serviceAvailable", true);
    EXPECT_EQ(activeRequests.count() + spokenRequests.count() + overrideRequests.count(), 0);
    EXPECT_EQ(availableRequests.count(), 1);
}

TEST_F(TranscriptionManagerTest, TheReadingLanguageIsASwitchedOnLanguageOrTheTranscription)
{
    manager->allTranslationLanguageModel()->updateLanguages(set({ "fr-FR", "it-IT" }));
    manager->translationLanguageModel()->updateLanguages(set({ "fr-FR" }));
    QSignalSpy changed(manager.get(), &TranscriptionManager::translationLanguageChanged);

    manager->setProperty("translationLanguage", "it-IT");
    EXPECT_EQ(manager->translationLanguage(), "-");
    EXPECT_EQ(changed.count(), 0);
    const auto refused = LogCapture::instance().withMessage(
        "cannot set translation language because it does not exist in model and it is not the transcription-only code");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].field("language"), "it-IT");

    manager->setTranslationLanguage("fr-FR");
    manager->setTranslationLanguage("fr-FR");
    EXPECT_EQ(manager->translationLanguage(), "fr-FR");
    EXPECT_EQ(changed.count(), 2);

    // Switched off by the room: back to the transcription before the row goes.
    bool rowStillThere = false;
    QObject::connect(manager.get(), &TranscriptionManager::translationLanguageChanged,
        [&] { rowStillThere = manager->translationLanguageModel()->contains("fr-FR"); });
    manager->translationLanguageModel()->updateLanguages(set({ "it-IT" }));
    EXPECT_EQ(manager->translationLanguage(), "-");
    EXPECT_TRUE(rowStillThere);
    EXPECT_EQ(changed.count(), 3);

    // Another language leaving, or "-" chosen, moves nothing.
    manager->translationLanguageModel()->updateLanguages({});
    EXPECT_EQ(changed.count(), 3);
    manager->setTranslationLanguage("-");
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(TranscriptionManagerTest, TheSortedViewsReSortOnlyWhenTheTranslationLanguagesChange)
{
    LanguageModel* languages = manager->languageModel();
    LanguageProxyModel* sorted = manager->languageProxyModelSorted();
    languages->updateLanguages(set({ "fr-FR" }));
    manager->allTranslationLanguageModel()->updateLanguages(set({ "fr-FR" }));
    // Added while the switched-on set stays: shown unsorted.
    languages->updateLanguages(set({ "fr-FR", "ar-EG" }));
    manager->allTranslationLanguageModel()->updateLanguages(set({ "fr-FR", "ar-EG" }));
    EXPECT_EQ(rows(sorted), QStringList({ "fr-FR", "ar-EG" }));
    EXPECT_EQ(rows(manager->allTranslationLanguageProxyModelSorted()), QStringList({ "fr-FR", "ar-EG" }));
    // The plain view sorts by itself.
    EXPECT_EQ(rows(manager->languageProxyModel()), QStringList({ "ar-EG", "fr-FR" }));

    std::vector<std::string> order;
    for (auto signal : { &TranscriptionManager::translationLanguageModelChanged,
             &TranscriptionManager::translationLanguageProxyModelChanged,
             &TranscriptionManager::allTranslationLanguageProxyModelSortedChanged,
             &TranscriptionManager::languageProxyModelSortedChanged }) {
        QObject::connect(manager.get(), signal, [&order, signal] {
            order.push_back(signal == &TranscriptionManager::translationLanguageModelChanged ? "model" : "view");
        });
    }
    // A switched-on language comes first in both views, after one insertion notification.
    manager->translationLanguageModel()->updateLanguages(set({ "fr-FR" }));
    EXPECT_EQ(order, std::vector<std::string>({ "model", "view", "view", "view" }));
    EXPECT_EQ(rows(sorted), QStringList({ "fr-FR", "ar-EG" }));
    manager->translationLanguageModel()->updateLanguages({});
    EXPECT_EQ(order.size(), 8u);
    EXPECT_EQ(rows(sorted), QStringList({ "ar-EG", "fr-FR" }));
    EXPECT_EQ(rows(manager->allTranslationLanguageProxyModelSorted()), QStringList({ "ar-EG", "fr-FR" }));
    manager->translationLanguageModel()->updateLanguages(set({ "fr-FR" }));
    EXPECT_EQ(rows(manager->allTranslationLanguageProxyModelSorted()), QStringList({ "fr-FR", "ar-EG" }));
}

TEST_F(TranscriptionManagerTest, ARoomChangeClearsTheRoomStateAtOnce)
{
    fake.setReply("GetSettings", settingsReply(true, true, "de-DE", { "fr-FR" }));
    join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->translationLanguageModel()->contains("fr-FR"); }, 10000));
    manager->setTranslationLanguage("fr-FR");
    EXPECT_TRUE(manager->active());

    fake.setReply("GetSettings", settingsReply(false, false, "en-US"));
    manager->setRoomId("room-2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->translationLanguageModel()->rowCount() == 0; }, 10000));
    EXPECT_FALSE(manager->serviceAvailable());
    EXPECT_FALSE(manager->active());
    EXPECT_FALSE(manager->userSpokenLanguageOverrideAllowed());
    EXPECT_EQ(manager->translationLanguage(), "-");
    EXPECT_EQ(manager->roomSpokenLanguage(), "de-DE");
}

TEST_F(TranscriptionManagerTest, AShutdownDuringACallEndsTheThreadAndNothingFollows)
{
    fake.setReply("GetSettings", settingsReply(false, false, "de-DE"));
    join();
    QPointer<QThread> thread = manager->service()->thread();
    ASSERT_TRUE(thread);

    // A reply held back within the deadline, carrying news.
    fake.setReply("GetSettings", settingsReply(true, true, "en-US", { "fr-FR" }));
    CallScript held;
    held.replyDelay = 1500ms;
    server.setScript(kGetSettings, held);
    server.clearCalls();
    emit manager->requestRefresh();
    ASSERT_TRUE(server.waitForCalls(1, 10s));

    QSignalSpy available(manager.get(), &TranscriptionManager::serviceAvailableChanged);
    QSignalSpy language(manager.get(), &TranscriptionManager::roomSpokenLanguageChanged);
    QSignalSpy completed(&shutdown, &ShutdownHandler::shutdownCompleted);
    shutdown.shutdown();
    EXPECT_EQ(manager->service(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread.isNull(); }, 10000));
    EXPECT_TRUE(completed.count() == 1 || completed.wait(5000));
    QTest::qWait(100);
    EXPECT_EQ(available.count() + language.count(), 0);
    EXPECT_FALSE(manager->serviceAvailable());
    EXPECT_TRUE(manager->translationLanguageModel()->rowCount() == 0);
    // No call was started after the one under way.
    EXPECT_EQ(server.calls().size(), 1u);
    EXPECT_EQ(LogCapture::instance().count("transcription service destroyed"), 1u);

    // Writes still ask, but nobody answers.
    QSignalSpy requests(manager.get(), &TranscriptionManager::requestActiveChange);
    manager->setProperty("active", true);
    EXPECT_EQ(requests.count(), 1);
}
