// The transcription languages heard since the last clear: first appearance
// kept, names from the built-in table, the first language remembered, and
// the name-sorted view.
#include "room/chat_language_model.h"
#include "room/chat_language_proxy_model.h"
#include "room/chat_model.h"
#include "room/user_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The model is declared before the tester and the spies, because they are constructed on it and
// must be destroyed before it. The helpers read through data() and the roles, the same way a view
// does.
class ChatLanguageModelTest : public ::testing::Test {
protected:
    QString code(int row) const { return model.data(model.index(row), ChatLanguageModel::LanguageCodeRole).toString(); }
    QString name(int row) const { return model.data(model.index(row), ChatLanguageModel::LanguageNameRole).toString(); }
    bool translation(int row) const
    {
        return model.data(model.index(row), ChatLanguageModel::TranslationRole).toBool();
    }

    ChatLanguageModel model;
    // In fatal mode the tester aborts the run as soon as the model's row signals and its row count
    // disagree.
    QAbstractItemModelTester tester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
    QSignalSpy sizeChanged { &model, &ChatLanguageModel::sizeChanged };
    QSignalSpy firstChanged { &model, &ChatLanguageModel::firstAvailableLanguageChanged };
};

TEST_F(ChatLanguageModelTest, TheFirstLanguageAndLaterOnes)
{
    EXPECT_EQ(model.firstAvailableLanguage(), "");
    // The built-in table knows "de", but a name is given out only once the language has been
    // added.
    EXPECT_EQ(model.getLanguageName("de"), "");

    model.addLanguage("de", false);
    ASSERT_EQ(model.size(), 1);
    EXPECT_EQ(code(0), "de");
    EXPECT_EQ(name(0), "Deutsch");
    EXPECT_FALSE(translation(0));
    EXPECT_EQ(sizeChanged.size(), 1);
    EXPECT_EQ(model.firstAvailableLanguage(), "de");
    EXPECT_EQ(firstChanged.size(), 1);
    EXPECT_EQ(model.getLanguageName("de"), "Deutsch");

    model.addLanguage("fr", true);
    EXPECT_EQ(code(1), "fr");
    EXPECT_EQ(name(1), "Français");
    EXPECT_TRUE(translation(1));
    EXPECT_EQ(model.firstAvailableLanguage(), "de");
    // A second language leaves the first one alone, so the count stays at the one signal from
    // "de".
    EXPECT_EQ(firstChanged.size(), 1);

    // A code already listed keeps its entry.
    model.addLanguage("de", true);
    // The repeated "de" came with the translation flag set, yet the row keeps false and no third
    // size signal is sent.
    EXPECT_EQ(model.size(), 2);
    EXPECT_FALSE(translation(0));
    EXPECT_EQ(sizeChanged.size(), 2);

    // Unknown and differently-cased codes are listed under the code itself; empty ones not at all.
    model.addLanguage("pt", false);
    model.addLanguage("DE", false);
    model.addLanguage("", true);
    // "de", "fr", "pt" and "DE" make four. The lookup is case-sensitive, so "DE" does not become
    // "Deutsch".
    EXPECT_EQ(model.size(), 4);
    EXPECT_EQ(name(2), "pt");
    EXPECT_EQ(name(3), "DE");
    EXPECT_EQ(model.getLanguageName("pt"), "pt");
}

TEST_F(ChatLanguageModelTest, RolesAndRowsPastTheEnd)
{
    model.addLanguage("el", true);
    const QHash<int, QByteArray> roles = model.roleNames();
    // The roles are written as numbers to pin their values: 257 is Qt::UserRole + 1, and 0 is
    // Qt::DisplayRole, which yields the language name.
    EXPECT_EQ(roles.value(0), "language");
    EXPECT_EQ(roles.value(257), "languageCode");
    EXPECT_EQ(roles.value(258), "languageName");
    EXPECT_EQ(roles.value(259), "translation");
    EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole).toString(), "Ελληνικά");
    EXPECT_EQ(model.data(model.index(0), 259).toBool(), true);
    EXPECT_EQ(model.get(0).toString(), "Ελληνικά");
    EXPECT_FALSE(model.data(QModelIndex(), 257).isValid());
    // createIndex() is protected in Qt's base class. Exposing it allows an index for row 5 of a
    // one-row model, which index() itself would answer with an invalid one.
    struct Open : ChatLanguageModel {
        using ChatLanguageModel::createIndex;
    } open;
    open.addLanguage("el", true);
    EXPECT_EQ(open.data(open.createIndex(5, 0), 257).toString(), "");
    EXPECT_EQ(open.data(open.createIndex(5, 0), 258).toString(), "");
    EXPECT_EQ(open.data(open.createIndex(5, 0), 259).toBool(), false);
}

TEST_F(ChatLanguageModelTest, ClearingEmptiesTheListAndTheFirstLanguage)
{
    // Clearing an empty model is silent: neither signal is sent.
    model.clearLanguages();
    EXPECT_TRUE(sizeChanged.isEmpty());
    EXPECT_TRUE(firstChanged.isEmpty());

    model.addLanguage("en", false);
    model.addLanguage("it", false);
    QSignalSpy removed(&model, &ChatLanguageModel::rowsRemoved);
    model.clearLanguages();
    EXPECT_EQ(model.size(), 0);
    ASSERT_EQ(removed.size(), 1);
    // Argument 2 is the last removed row, so both rows went in one removal, from 0 to 1.
    EXPECT_EQ(removed[0].at(2).toInt(), 1);
    // Two additions and one clearing make three.
    EXPECT_EQ(sizeChanged.size(), 3);
    EXPECT_EQ(model.firstAvailableLanguage(), "");
    // "en" became the first language and clearing took it away again; "it" caused no signal in
    // between.
    EXPECT_EQ(firstChanged.size(), 2);
    EXPECT_EQ(model.getLanguageName("en"), "");

    // The next language heard is the new first one.
    model.addLanguage("it", false);
    EXPECT_EQ(model.firstAvailableLanguage(), "it");
}

TEST_F(ChatLanguageModelTest, TheViewSortsNamesByCodeUnits)
{
    ChatLanguageProxyModel view;
    view.setSourceModel(&model);
    // A second tester checks the view's own rows while the source model changes underneath it.
    QAbstractItemModelTester viewTester(&view, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The view is attached before the languages arrive, so each insertion must be sorted into
    // place.
    for (const char* code : { "el", "tr", "cs", "ru", "it", "fr", "es", "de", "en" })
        model.addLanguage(code, false);
    QStringList names;
    for (int row = 0; row < view.size(); ++row)
        names.append(view.get(row).toString());
    // Code units put T (U+0054) before Č (U+010C) and Č before the Greek Ε (U+0395), so "Türkçe"
    // precedes "Čeština". A locale-aware sort would place the Czech name near the top.
    EXPECT_EQ(names,
        (QStringList {
            "Deutsch", "English", "Español", "Français", "Italiano", "Russian", "Türkçe", "Čeština", "Ελληνικά" }));
    model.clearLanguages();
    EXPECT_EQ(view.size(), 0);
}

TEST_F(ChatLanguageModelTest, FollowsTheTranscriptionLinesOfAChatModel)
{
    UserModel users;
    UserInfo speaker;
    speaker.id = "u-1";
    // Transcriptions are accepted from participants only, so the speaker has to be in the user
    // model first.
    users.userUpdate(speaker, {});
    ChatModel chat(&users);
    // Both objects live in the same thread, so addLanguage() runs while addChatMsg() is still
    // executing and the result can be checked straight away.
    QObject::connect(&chat, &ChatModel::newLanguage, &model, &ChatLanguageModel::addLanguage);
    auto line = [](const QString& id, const QString& from, const QString& language, const QString& source) {
        return ChatMsgInfo(id, from, "", ChatMsgType::Transcription, "x", "", QDateTime::currentDateTime(), language,
            source, ChatMsgType::ToGroup);
    };
    // "de" from "en" adds a translated language. The next line is dropped because its sender is
    // not a participant, so "fr" is not announced. The third announces "de" untranslated, but the
    // existing entry keeps its flag.
    chat.addChatMsg(line("1", "u-1", "de", "en"));
    chat.addChatMsg(line("2", "u-gone", "fr", "fr"));
    chat.addChatMsg(line("3", "u-1", "de", "de"));
    ASSERT_EQ(model.size(), 1);
    EXPECT_TRUE(translation(0));
    EXPECT_EQ(model.firstAvailableLanguage(), "de");
}

} // namespace
