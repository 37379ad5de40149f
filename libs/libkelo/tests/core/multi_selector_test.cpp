/*
 * Runs a table of steps against a single MultiSelector and compares its state and emitted signals
 * after each one. The selection is expected to be a subset of the allowed ids, listed in their
 * order and not in the order of selection. Since the selector is kept between steps, each row
 * starts from the result of the row above and cannot be moved or removed alone. Signals must
 * appear only for values that changed, so a step without effect expects an empty text.
 */
#include "core/multi_selector.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Signals a selector emitted during one step, by name (grouped by signal).
struct Emitted {
    explicit Emitted(MultiSelector& selector)
        : selected(&selector, &MultiSelector::selectedChanged)
        , count(&selector, &MultiSelector::countChanged)
        , all(&selector, &MultiSelector::allSelectedChanged)
        , any(&selector, &MultiSelector::hasSelectionChanged)
        , allowed(&selector, &MultiSelector::allowedChanged)
        , hasAllowed(&selector, &MultiSelector::hasAllowedChanged)
    {
    }
    std::string text() const
    {
        // A signal emitted twice puts its name in twice, so surplus emissions fail the comparison.
        // The order between different signals is not recorded.
        QStringList names;
        const std::pair<const char*, const QSignalSpy*> spies[] = { { "selected", &selected }, { "count", &count },
            { "all", &all }, { "any", &any }, { "allowed", &allowed }, { "hasAllowed", &hasAllowed } };
        for (const auto& [name, spy] : spies) {
            for (int i = 0; i < spy->count(); ++i)
                names << name;
        }
        return names.join(' ').toStdString();
    }
    QSignalSpy selected, count, all, any, allowed, hasAllowed;
};

struct Step {
    const char* what;
    std::function<void(MultiSelector&)> act;
    QStringList selected;
    bool allSelected;
    std::string emitted;
};

} // namespace

TEST(MultiSelectorTest, SelectionStaysWithinAllowedIdsInTheirOrder)
{
    const std::vector<Step> steps = {
        { "allowed with a duplicate",
            [](auto& s) {
                // The repeated "a" counts once: selecting a, b and c later is enough for
                // allSelected.
                s.setAllowed({ "a", "b", "a", "c" });
            },
            {}, false, "allowed hasAllowed" },
        { "add c", [](auto& s) { s.add("c"); }, { "c" }, false, "selected count any" },
        { "add a", [](auto& s) { s.add("a"); }, { "a", "c" }, false, "selected count" },
        { "add an unknown id", [](auto& s) { s.add("z"); }, { "a", "c" }, false, "" },
        { "add again", [](auto& s) { s.add("a"); }, { "a", "c" }, false, "" },
        { "toggle b", [](auto& s) { s.toggle("b"); }, { "a", "b", "c" }, true, "selected count all" },
        { "allowed narrows",
            [](auto& s) {
                // From a, b, c only b survives. The new id d is not selected, so allSelected turns
                // false, while hasSelection stays true and sends nothing.
                s.setAllowed({ "b", "d" });
            },
            { "b" }, false, "selected count all allowed" },
        { "remove an unselected id", [](auto& s) { s.remove("d"); }, { "b" }, false, "" },
        { "toggleAll selects all", [](auto& s) { s.toggleAll(); }, { "b", "d" }, true, "selected count all" },
        { "toggleAll deselects all", [](auto& s) { s.toggleAll(); }, {}, false, "selected count all any" },
        { "selectAll", [](auto& s) { s.selectAll(); }, { "b", "d" }, true, "selected count all any" },
        { "allowed reordered",
            [](auto& s) {
                // Only the order changes, so the selection is re-sorted and reported, but count
                // and allSelected are not.
                s.setAllowed({ "d", "b" });
            },
            { "d", "b" }, true, "selected allowed" },
        { "deselectAll", [](auto& s) { s.deselectAll(); }, {}, false, "selected count all any" },
        { "deselectAll again", [](auto& s) { s.deselectAll(); }, {}, false, "" },
        { "allowed emptied", [](auto& s) { s.setAllowed({}); }, {}, false, "allowed hasAllowed" },
        { "toggleAll with nothing allowed", [](auto& s) { s.toggleAll(); }, {}, false, "" },
    };
    MultiSelector selector;
    for (const Step& step : steps) {
        // The spies are created anew for each step, so they count only what this step emits.
        Emitted emitted(selector);
        step.act(selector);
        EXPECT_EQ(selector.selected(), step.selected) << step.what;
        EXPECT_EQ(selector.allSelected(), step.allSelected) << step.what;
        EXPECT_EQ(selector.count(), step.selected.size()) << step.what;
        EXPECT_EQ(selector.hasSelection(), !step.selected.isEmpty()) << step.what;
        EXPECT_EQ(emitted.text(), step.emitted) << step.what;
    }
    EXPECT_FALSE(selector.hasAllowed());
}
