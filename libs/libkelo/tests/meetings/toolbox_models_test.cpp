// Toolbox records, option and card items, their models and the two proxies.
#include "log_capture.h"
#include "meetings/toolbox_card_model.h"
#include "meetings/toolbox_card_proxy_model.h"
#include "meetings/toolbox_option_model.h"
#include "meetings/toolbox_option_proxy_model.h"
#include "toolbox_fixtures.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QStringListModel>
#include <gtest/gtest.h>
#include <sstream>

using namespace toolboxFixtures;

namespace {

using Tester = QAbstractItemModelTester;

// Tests the toolbox data from the bottom up, without a server or a second thread: printing and
// reconciling records, then the items, the models holding one item per id, and the proxies that
// sort and filter them. Records from the fixtures enter through the update calls; results are read
// back as ids, rows and signal counts. The attached model testers abort the run when row
// notifications don't match the rows.
template <class Model, class Item> QStringList rowsOf(const Model& model)
{
    QStringList ids;
    // data() without an argument reads the display role, which holds the item pointer. The
    // template keyword is needed because the type of the value depends on Model.
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.index(row, 0).data().template value<Item*>()->id();
    return ids;
}

template <class T> std::string printed(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

class ToolboxModelsTest : public ::testing::Test {
protected:
    LogCapture log;
};

} // namespace

TEST_F(ToolboxModelsTest, RecordsPrintWithoutTheirUrl)
{
    ToolboxOptionInfo o = option("o1", ToolboxOptionType::Context, 3, "https://secret.example.invalid/?key=1");
    // 9 is not a defined style and has to print as "invalid" rather than as a number or an empty
    // text.
    o.style = static_cast<ToolboxOptionStyle::Style>(9);
    EXPECT_EQ(printed(o),
        "ToolboxOptionInfo{id=o1,icon=icon-o1,text=text-o1,style=invalid,enabled=true,external=false,checked=false,"
        "type=Context,sort=3}");
    // The options are given as b, a and print as a, b, because the card keeps them ordered by id.
    const ToolboxCardInfo c = card("c1", 7, { option("b"), option("a") });
    EXPECT_EQ(printed(c),
        "ToolboxCardInfo{id=c1,type=poll,icon=,title=title-c1,description=,sort=7,options={" + printed(option("a"))
            + printed(option("b")) + "}}");
}

// Reconciling changes the current map in place and returns what was done: new or changed records
// as updated, vanished ids as removed.
TEST_F(ToolboxModelsTest, ReconciliationReportsNewChangedAndVanishedRecords)
{
    QMap<QString, ToolboxOptionInfo> current { { "a", option("a") }, { "b", option("b") } };
    // Written in the order c, b, a, but the map sorts by key. b differs by its type, c is new and
    // a is equal, which leaves b and c.
    QMap<QString, ToolboxOptionInfo> next { { "c", option("c") }, { "b", option("b", ToolboxOptionType::Radio) },
        { "a", option("a") } };
    auto changes = reconcileToolboxItems(current, next);
    EXPECT_EQ(idsOf(changes.updated), (QStringList { "b", "c" })) << "ascending ids, equal records left out";
    EXPECT_TRUE(changes.removed.isEmpty());
    EXPECT_EQ(current, next);

    next.remove("a");
    // With removals off, "a" is neither dropped nor reported. Since it stays in the current map,
    // the next call with removals allowed still finds and reports it.
    changes = reconcileToolboxItems(current, next, false);
    EXPECT_TRUE(changes.updated.isEmpty());
    EXPECT_TRUE(changes.removed.isEmpty());
    EXPECT_TRUE(current.contains("a")) << "kept when removals are not allowed";
    changes = reconcileToolboxItems(current, next);
    EXPECT_EQ(changes.removed, QSet<QString> { "a" });
    EXPECT_EQ(current, next);
}

TEST_F(ToolboxModelsTest, OptionUpdatesSignalEachChangedField)
{
    ToolboxOption item(option("o"), nullptr);
    QStringList order;
    // The table follows the order in which an update is expected to signal, so the recorded names
    // can be compared as one list.
    const std::pair<void (ToolboxOption::*)(), const char*> notifiers[] = { { &ToolboxOption::iconChanged, "icon" },
        { &ToolboxOption::textChanged, "text" }, { &ToolboxOption::urlChanged, "url" },
        { &ToolboxOption::styleChanged, "style" }, { &ToolboxOption::enabledChanged, "enabled" },
        { &ToolboxOption::externalChanged, "external" }, { &ToolboxOption::checkedChanged, "checked" },
        { &ToolboxOption::typeChanged, "type" }, { &ToolboxOption::sortChanged, "sort" } };
    for (const auto& [signal, name] : notifiers)
        QObject::connect(&item, signal, [&order, n = name] { order << n; });

    item.update(option("o"));
    EXPECT_TRUE(order.isEmpty());
    // Apart from the id, every field differs from option("o"), including the three flags, so each
    // of the nine signals must fire once.
    ToolboxOptionInfo all { "o", "i2", "t2", "https://x.example.invalid", ToolboxOptionStyle::Danger, false, true, true,
        ToolboxOptionType::Checkbox, 4 };
    item.update(all);
    EXPECT_EQ(
        order, (QStringList { "icon", "text", "url", "style", "enabled", "external", "checked", "type", "sort" }));
    EXPECT_EQ(item.info(), all);

    order.clear();
    item.update(option("other"));
    EXPECT_TRUE(order.isEmpty());
    const auto mismatch = log.withMessage("ids don't match");
    ASSERT_EQ(mismatch.size(), 1u);
    EXPECT_EQ(mismatch[0].field("optionId"), "o");
    // rfind() with start position 0 is a prefix test: only the type and the id are fixed, not the
    // rest of the printed record.
    EXPECT_EQ(mismatch[0].field("newOptionInfo").rfind("ToolboxOptionInfo{id=other,", 0), 0u);
}

TEST_F(ToolboxModelsTest, OptionModelKeepsOneRowPerId)
{
    ToolboxOptionModel model(nullptr);
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy size(&model, &ItemModelBase::sizeChanged);
    // Four records give two rows: the empty id is skipped and logged, and the repeated "a" keeps
    // its first place but takes the data of its last record.
    model.updateOptions({ option("a"), option(""), option("b"), option("a", ToolboxOptionType::Radio) });
    EXPECT_EQ((rowsOf<ToolboxOptionModel, ToolboxOption>(model)), (QStringList { "a", "b" }));
    ASSERT_EQ(inserted.count(), 1) << "one block";
    // rowsInserted carries parent, first and last: rows 0 to 1 in a single insertion.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 1);
    EXPECT_EQ(size.count(), 1);
    EXPECT_EQ(model.option("a")->type(), ToolboxOptionType::Radio) << "the later record of a repeated new id";
    EXPECT_EQ(log.count("ToolboxOptionInfo id is empty"), 1u);
    // The repeated id is merged quietly and not reported as a failed insertion.
    EXPECT_EQ(log.count("addItems failed"), 0u);
    EXPECT_EQ(model.roleNames().value(Qt::DisplayRole), "option");

    // An equal record is silent; a sort change is one row change.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.updateOptions({ option("b") });
    EXPECT_EQ(changed.count(), 0);
    // The row stays at 1 despite the larger sort: the model keeps insertion order and leaves
    // sorting to the proxy.
    model.updateOptions({ option("b", ToolboxOptionType::Button, 9) });
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);

    // Unknown ids change nothing.
    model.removeOptions({ "zzz" });
    // Still the one signal from the first insertion.
    EXPECT_EQ(size.count(), 1);
    EXPECT_EQ(model.rowCount(), 2);
}

// Neighbouring rows go as one block and the lowest block goes first: rows 1, 2 and 4 become 4-4,
// then 1-2. Starting with 1-2 would move r4 from row 4 to row 2 and make the collected row numbers
// wrong.
TEST_F(ToolboxModelsTest, RemovalsRunFromTheBottom)
{
    ToolboxCardModel model(nullptr);
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    model.updateCards({ card("r0"), card("r1"), card("r2"), card("r3"), card("r4") });
    QList<std::pair<int, int>> removals;
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) {
        removals.append({ first, last });
    });
    QSignalSpy size(&model, &ItemModelBase::sizeChanged);
    // A QPointer turns null when its object is destroyed, so it can tell a removed card from a
    // deleted one.
    QPointer<ToolboxCard> gone = model.card("r4");

    model.removeCards({ "r1", "r2", "r4", "unknown" });
    EXPECT_EQ(removals, (QList<std::pair<int, int>> { { 4, 4 }, { 1, 2 } }));
    // Two blocks, but only one size signal at the end.
    EXPECT_EQ(size.count(), 1);
    EXPECT_EQ((rowsOf<ToolboxCardModel, ToolboxCard>(model)), (QStringList { "r0", "r3" }));
    ASSERT_FALSE(gone.isNull()) << "deleted later";
    // deleteLater() takes effect only when its event is delivered. No event loop runs here, so the
    // event is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());

    // The ids come back as new rows. Whatever their order, the five together cover rows 0 to 4,
    // hence a single block below.
    model.updateCards({ card("r1"), card("r2"), card("r4") });
    removals.clear();
    model.removeCards({ "r0", "r1", "r2", "r3", "r4" });
    EXPECT_EQ(removals, (QList<std::pair<int, int>> { { 0, 4 } }));
    EXPECT_EQ(model.rowCount(), 0);
}

// Only options of type Button compete; the smallest sort wins and equal sorts are decided by the
// smaller id. Whether the option is enabled or has a url plays no part, so callers must not
// conclude either from a non-null result.
TEST_F(ToolboxModelsTest, TheFirstButtonIsTheButtonWithTheSmallestSort)
{
    struct Case {
        const char* name;
        QList<ToolboxOptionInfo> options;
        const char* expected;
    };
    const Case cases[] = {
        { "smaller sort", { option("x", ToolboxOptionType::Button, 3), option("y", ToolboxOptionType::Button, 1) },
            "y" },
        { "equal sort, smaller id",
            { option("b", ToolboxOptionType::Button, 1), option("a", ToolboxOptionType::Button, 1) }, "a" },
        { "only buttons count",
            { option("a", ToolboxOptionType::Context, 0), option("b", ToolboxOptionType::Button, 5) }, "b" },
        { "disabled and without url all the same", { [] {
             auto o = option("a", ToolboxOptionType::Button, 0, QString());
             o.enabled = false;
             return o;
         }() },
            "a" },
        { "no button", { option("a", ToolboxOptionType::Context), option("b", ToolboxOptionType::Checkbox) }, nullptr },
        { "no options", {}, nullptr },
    };
    for (const Case& c : cases) {
        ToolboxCard item(card("c", 0, c.options), nullptr);
        if (c.expected) {
            ASSERT_NE(item.firstButton(), nullptr) << c.name;
            EXPECT_EQ(item.firstButton()->id(), c.expected) << c.name;
            // The button is the very item in the option model, not a copy, so changes to that row
            // show through this pointer.
            EXPECT_EQ(item.firstButton(), item.optionModel()->option(c.expected)) << c.name;
        } else {
            EXPECT_EQ(item.firstButton(), nullptr) << c.name;
        }
        // Options that are not buttons get their rows too.
        EXPECT_EQ(item.optionModel()->rowCount(), c.options.size()) << c.name;
    }
}

TEST_F(ToolboxModelsTest, CardUpdatesReachItsOptionsAndItsButton)
{
    ToolboxCardModel model(nullptr);
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    model.updateCards({ card("c", 0, { option("only"), option("menu", ToolboxOptionType::Context, 1) }) });
    ToolboxCard* item = model.card("c");
    ASSERT_EQ(item->firstButton()->id(), "only");
    // The nested option model has its own tester, because the one on the card model does not see
    // its rows.
    Tester optionTester(item->optionModel(), Tester::FailureReportingMode::Fatal);
    QSignalSpy button(item, &ToolboxCard::firstButtonChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // The only button turns into a menu entry: no button, and no row change of the card.
    model.updateCards({ card(
        "c", 0, { option("only", ToolboxOptionType::Context), option("menu", ToolboxOptionType::Context, 1) }) });
    EXPECT_EQ(item->firstButton(), nullptr);
    EXPECT_EQ(button.count(), 1);
    // Changes inside a card are signalled by the card and its option model; the card's own row
    // stays silent.
    EXPECT_EQ(changed.count(), 0);

    // A new button and a removed option; a title change is a row change.
    ToolboxCardInfo next
        = card("c", 0, { option("only", ToolboxOptionType::Context), option("new", ToolboxOptionType::Button, 2) });
    // This record also lacks "menu", which removes that option. A missing option is thus a
    // removal, while a card missing from updateCards() would simply stay.
    next.title = "renamed";
    model.updateCards({ next });
    ASSERT_NE(item->firstButton(), nullptr);
    EXPECT_EQ(item->firstButton()->id(), "new");
    EXPECT_EQ(button.count(), 2);
    // "only" keeps its row and the new option follows it.
    EXPECT_EQ((rowsOf<ToolboxOptionModel, ToolboxOption>(*item->optionModel())), (QStringList { "only", "new" }));
    // The title counts as one row change, even though options and the button changed in the same
    // update.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(item->title(), "renamed");

    // Called on the item itself, because the model looks cards up by id and would insert "other"
    // as a new card.
    item->update(card("other"));
    EXPECT_EQ(log.count("ids don't match"), 1u);
    EXPECT_EQ(log.withMessage("ids don't match")[0].field("cardId"), "c");
}

// Order is by sort first and then by id with case respected: z has sort 0 and leads, then A, B and
// a, as capital letters come before small ones.
TEST_F(ToolboxModelsTest, ProxiesOrderBySortThenIdAndFilterByType)
{
    ToolboxCardModel cards(nullptr);
    ToolboxCardProxyModel cardProxy;
    Tester cardTester(&cardProxy, Tester::FailureReportingMode::Fatal);
    // The source is attached while still empty, so the rows reach the proxy through insertion
    // signals and not through a reset.
    cardProxy.setSourceModel(&cards);
    cards.updateCards({ card("a", 1), card("B", 1), card("A", 1), card("z", 0) });
    QStringList order;
    for (int row = 0; row < cardProxy.rowCount(); ++row)
        order << cardProxy.get(row).value<ToolboxCard*>()->id();
    EXPECT_EQ(order, (QStringList { "z", "A", "B", "a" }));

    ToolboxOptionModel options(nullptr);
    ToolboxOptionProxyModel menu;
    Tester menuTester(&menu, Tester::FailureReportingMode::Fatal);
    menu.setSourceModel(&options);
    options.updateOptions({ option("b", ToolboxOptionType::Button, 2), option("c", ToolboxOptionType::Context, 1),
        option("a", ToolboxOptionType::Context, 3) });
    EXPECT_EQ(menu.size(), 3) << "Undefined shows every option";
    QSignalSpy filterChanged(&menu, &ToolboxOptionProxyModel::filterTypeChanged);
    menu.setFilterType(ToolboxOptionType::Context);
    // Setting the same filter again is silent.
    menu.setFilterType(ToolboxOptionType::Context);
    EXPECT_EQ(filterChanged.count(), 1);
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu.get(0).value<ToolboxOption*>()->id(), "c");
    EXPECT_EQ(menu.get(1).value<ToolboxOption*>()->id(), "a");

    // A type change shows the option; a sort change re-sorts it.
    options.updateOptions({ option("b", ToolboxOptionType::Context, 2) });
    ASSERT_EQ(menu.size(), 3);
    // With sort 2, b lands between c with 1 and a with 3. The proxy has to check both filter and
    // order again when a row changes.
    EXPECT_EQ(menu.get(1).value<ToolboxOption*>()->id(), "b");
    options.updateOptions({ option("a", ToolboxOptionType::Context, 0) });
    EXPECT_EQ(menu.get(0).value<ToolboxOption*>()->id(), "a");

    // Other models are refused and the source stays; none clears it.
    QStringListModel other;
    // A wrong source is logged and ignored, so the proxy goes on showing its previous model and
    // does not end up empty.
    menu.setSourceModel(&other);
    cardProxy.setSourceModel(&other);
    EXPECT_EQ(menu.sourceModel(), &options);
    EXPECT_EQ(cardProxy.sourceModel(), &cards);
    EXPECT_EQ(log.count("ToolboxOptionProxyModel only accepts ToolboxOptionModel as source"), 1u);
    EXPECT_EQ(log.count("ToolboxCardProxyModel only accepts ToolboxCardModel as source"), 1u);
    menu.setSourceModel(nullptr);
    EXPECT_EQ(menu.size(), 0);
}
