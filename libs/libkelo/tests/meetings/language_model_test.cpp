// The language lists of live transcription: the rows follow a set with
// removals before one insertion, and the sorted views order codes by their
// display name in the installed catalogue, a priority model's codes first.
#include "log_capture.h"
#include "meetings/language_model.h"
#include "meetings/language_proxy_model.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

namespace {

QSet<QString> set(const QStringList& codes) { return QSet<QString>(codes.cbegin(), codes.cend()); }

QStringList rows(const QAbstractItemModel& model)
{
    QStringList codes;
    for (int row = 0; row < model.rowCount(); ++row)
        codes << model.index(row, 0).data().toString();
    return codes;
}

// The row notifications of a model, as "remove 2..2" and "insert 3..4".
class RowLog {
public:
    explicit RowLog(QAbstractItemModel* model)
    {
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved,
            [this](const QModelIndex&, int f, int l) { entries << QString("remove %1..%2").arg(f).arg(l); });
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted,
            [this](const QModelIndex&, int f, int l) { entries << QString("insert %1..%2").arg(f).arg(l); });
    }
    QStringList entries;
};

// One of the project's catalogues installed for the lifetime of the object.
class Catalogue {
public:
    explicit Catalogue(const char* language)
    {
        EXPECT_TRUE(m_translator.load(QString(":/corvane-%1").arg(language)));
        QCoreApplication::installTranslator(&m_translator);
    }
    ~Catalogue() { QCoreApplication::removeTranslator(&m_translator); }

private:
    QTranslator m_translator;
};

class LanguageModelTest : public ::testing::Test {
protected:
    void SetUp() override { LogCapture::instance().clear(); }

    LanguageModel model;
    QAbstractItemModelTester tester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
    QSignalSpy size { &model, &LanguageModel::sizeChanged };
};

} // namespace

TEST_F(LanguageModelTest, RowsFollowTheSetRemovalsFirstThenOneInsertion)
{
    EXPECT_EQ(model.roleNames().value(Qt::DisplayRole), "language");
    RowLog log(&model);
    model.updateLanguages(set({ "de-DE" }));
    model.updateLanguages(set({ "de-DE", "fr-FR", "it-IT" }));
    EXPECT_EQ(size.count(), 2);
    ASSERT_EQ(rows(model).size(), 3);
    EXPECT_EQ(rows(model).first(), "de-DE");

    // Two gone, two new, one staying: each removal alone, then the new codes at the end.
    const QStringList before = rows(model);
    log.entries.clear();
    model.updateLanguages(set({ "fr-FR", "es-ES", "nl-NL" }));
    QStringList expected;
    int removed = 0;
    for (int row = 0; row < before.size(); ++row) {
        if (before[row] != "fr-FR") {
            expected << QString("remove %1..%1").arg(row - removed);
            ++removed;
        }
    }
    expected << "insert 1..2";
    EXPECT_EQ(log.entries, expected);
    EXPECT_EQ(rows(model).first(), "fr-FR");
    EXPECT_EQ(set(rows(model)), set({ "fr-FR", "es-ES", "nl-NL" }));
    EXPECT_EQ(size.count(), 2); // three rows before and after

    // The same set again: nothing.
    log.entries.clear();
    model.updateLanguages(set({ "fr-FR", "es-ES", "nl-NL" }));
    EXPECT_TRUE(log.entries.isEmpty());
    EXPECT_EQ(size.count(), 2);

    // Emptied: one removal per row, one size change.
    model.updateLanguages({});
    EXPECT_EQ(log.entries, QStringList({ "remove 0..0", "remove 0..0", "remove 0..0" }));
    EXPECT_EQ(size.count(), 3);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(LogCapture::instance().withMessage("addItems failed").empty());
}

TEST_F(LanguageModelTest, RowsThatStayKeepTheirOrder)
{
    model.updateLanguages(set({ "a", "b", "c", "d", "e" }));
    const QStringList before = rows(model);
    RowLog log(&model);
    model.updateLanguages(set({ before[0], before[2], before[4] }));
    EXPECT_EQ(rows(model), QStringList({ before[0], before[2], before[4] }));
    EXPECT_EQ(log.entries, QStringList({ "remove 1..1", "remove 2..2" }));
}

TEST_F(LanguageModelTest, DataContainsAndGet)
{
    model.updateLanguages(set({ "de-DE" }));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::UserRole + 7).toString(), "de-DE");
    EXPECT_EQ(model.data(model.index(0, 0), Qt::ToolTipRole).toString(), "de-DE");
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::SizeHintRole).isValid());
    EXPECT_FALSE(model.data(model.index(1, 0)).isValid());
    EXPECT_FALSE(model.data(QModelIndex()).isValid());
    EXPECT_EQ(model.get(0).toString(), "de-DE");
    EXPECT_FALSE(model.get(1).isValid());
    EXPECT_TRUE(model.contains("de-DE"));
    EXPECT_FALSE(model.contains("de-de"));
}

TEST_F(LanguageModelTest, ThousandsOfCodesChangeInTimeOfTheChange)
{
    QSet<QString> many;
    for (int i = 0; i < 20000; ++i)
        many.insert(QString("x%1-ZZ").arg(i));
    LanguageProxyModel proxy;
    proxy.setSourceModel(&model);
    model.updateLanguages(many);
    EXPECT_EQ(proxy.rowCount(), 20000);
    RowLog log(&model);
    // A handful out, a handful in: a handful of notifications.
    QSet<QString> next = many;
    for (int i = 0; i < 5; ++i) {
        next.remove(QString("x%1-ZZ").arg(i * 1000));
        next.insert(QString("y%1-ZZ").arg(i));
    }
    model.updateLanguages(next);
    EXPECT_EQ(log.entries.size(), 6);
    EXPECT_EQ(model.rowCount(), 20000);
    EXPECT_EQ(proxy.rowCount(), 20000);
    for (int row = 0; row + 1 < proxy.rowCount(); row += 997)
        EXPECT_LT(proxy.index(row, 0).data().toString(), proxy.index(row + 1, 0).data().toString());
}

namespace {

class LanguageProxyModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LogCapture::instance().clear();
        proxy.setSourceModel(&model);
        model.updateLanguages(set({ "de-DE", "fr-FR", "el-GR", "da-DK", "ar-EG", "xx-YY" }));
    }

    LanguageModel model;
    LanguageProxyModel proxy;
    QAbstractItemModelTester tester { &proxy, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

} // namespace

TEST_F(LanguageProxyModelTest, SortsByTheDisplayNameOfEachCatalogue)
{
    struct Case {
        const char* catalogue;
        QStringList order;
    };
    const Case cases[] = {
        // Arabic, Danish, French, German, Greek; the unknown code as itself.
        { "en", { "ar-EG", "da-DK", "fr-FR", "de-DE", "el-GR", "xx-YY" } },
        // Arabisch, Deutsch, Dänisch (e before ä), Französisch, Griechisch.
        { "de", { "ar-EG", "de-DE", "da-DK", "fr-FR", "el-GR", "xx-YY" } },
    };
    for (const Case& c : cases) {
        Catalogue catalogue(c.catalogue);
        proxy.invalidate();
        EXPECT_EQ(rows(proxy), c.order) << c.catalogue;
    }
    // Without a catalogue every code sorts by itself.
    proxy.invalidate();
    EXPECT_EQ(rows(proxy), QStringList({ "ar-EG", "da-DK", "de-DE", "el-GR", "fr-FR", "xx-YY" }));
}

TEST_F(LanguageProxyModelTest, UnknownCodesShowAsThemselvesAndAreReportedOncePerModel)
{
    Catalogue english("en");
    LanguageProxyModel view;
    LogCapture::instance().clear();
    view.setSourceModel(&model);
    EXPECT_EQ(view.displayName("de-DE"), "German");
    EXPECT_EQ(view.displayName("xx-YY"), "xx-YY");
    for (int i = 0; i < 5; ++i)
        view.invalidate();
    const auto unknown = LogCapture::instance().withMessage("unknown entry in language model");
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].level, flog::WARN);
    EXPECT_EQ(unknown[0].field("languageCode"), "xx-YY");

    // Another view reports it once for itself.
    LanguageProxyModel other;
    other.setSourceModel(&model);
    other.invalidate();
    EXPECT_EQ(LogCapture::instance().count("unknown entry in language model"), 2u);
}

TEST_F(LanguageProxyModelTest, APriorityModelsCodesComeFirstAndSortOnlyWhenAsked)
{
    Catalogue english("en");
    LanguageModel priority;
    priority.updateLanguages(set({ "fr-FR", "el-GR" }));
    proxy.setPriorityModel(&priority);
    EXPECT_FALSE(proxy.dynamicSortFilter());
    proxy.sort(0);
    EXPECT_EQ(rows(proxy), QStringList({ "fr-FR", "el-GR", "ar-EG", "da-DK", "de-DE", "xx-YY" }));

    // A change of the priority model alone re-sorts nothing; the owner sorts again.
    priority.updateLanguages(set({ "fr-FR" }));
    EXPECT_EQ(rows(proxy).first(), "fr-FR");
    EXPECT_EQ(rows(proxy)[1], "el-GR");
    proxy.sort(0);
    EXPECT_EQ(rows(proxy), QStringList({ "fr-FR", "ar-EG", "da-DK", "de-DE", "el-GR", "xx-YY" }));

    proxy.setPriorityModel(nullptr);
    EXPECT_TRUE(proxy.dynamicSortFilter());
    proxy.invalidate();
    EXPECT_EQ(rows(proxy), QStringList({ "ar-EG", "da-DK", "fr-FR", "de-DE", "el-GR", "xx-YY" }));
}

TEST_F(LanguageProxyModelTest, OnlyLanguageModelsAreSources)
{
    QStringListModel other({ "a" });
    proxy.setSourceModel(&other);
    EXPECT_EQ(proxy.sourceModel(), &model);
    const auto refused = LogCapture::instance().withMessage("LanguageProxyModel only accepts LanguageModel as source");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].level, flog::ERRO);
    proxy.setSourceModel(nullptr);
    EXPECT_EQ(proxy.sourceModel(), nullptr);
    EXPECT_EQ(proxy.size(), 0);
}
