/*
 * Pins the wire format of the toolbox messages and the behaviour that clients get from it. The
 * golden table turns fill functions into messages through make and compares their bytes with hex
 * text, while parsed goes the other way for the enumeration test. The remaining tests cover
 * merging of replies and the imports and method name found in the descriptors. Changing a field
 * number or type shows up as a changed byte string.
 */
#include "toolboxService/internal.pb.h"
#include "wire_cases.h"

using namespace wirecases;
namespace tb = toolboxService;

namespace {

// Serves as a table case of its own and as the option inside cardA, so both expect the same four
// bytes: 38 01 for field 7 and 40 02 for field 8.
void checkedBox(tb::Option& option)
{
    option.set_checked(true);
    option.set_type(tb::CHECKBOX);
}

void cardA(tb::Card& card)
{
    card.set_id("a");
    card.set_sort(2);
    checkedBox(*card.add_options());
}

} // namespace

TEST(ToolboxSchema, GoldenBytes)
{
    // Fields at their default value are not written, hence the empty strings. Elements of a
    // repeated field are written even when empty, so the control appears as 1A 00. The card's
    // length 0B adds up from 3 bytes id, 2 bytes sort and 6 bytes option. A sort of -1 takes ten
    // bytes because it is sign-extended, not zigzag-encoded.
    schemachecks::checkGolden({
        { "request", make<tb::ListToolsRequest>([](auto& m) {
             m.set_roomid("a1");
             m.set_locale("de");
         }),
            "12 02 61 31 1A 02 64 65" },
        { "request without locale", make<tb::ListToolsRequest>([](auto& m) { m.set_roomid("a1"); }), "12 02 61 31" },
        { "reply without tools", make<tb::ListToolsReply>([](auto&) {}), "" },
        { "default option", make<tb::Option>([](auto&) {}), "" },
        { "checked checkbox", make<tb::Option>(checkedBox), "38 01 40 02" },
        { "card with one option", make<tb::Card>(cardA), "0A 01 61 30 02 3A 04 38 01 40 02" },
        { "reply with a card and an empty control", make<tb::ListToolsReply>([](auto& m) {
             cardA(*m.add_cards());
             m.add_controls();
         }),
            "12 0B 0A 01 61 30 02 3A 04 38 01 40 02 1A 00" },
        { "negative sort is a plain varint", make<tb::Card>([](auto& m) { m.set_sort(-1); }),
            "30 FF FF FF FF FF FF FF FF FF 01" },
        { "undeclared style and type", make<tb::Option>([](auto& m) {
             m.set_style(static_cast<tb::Style>(7));
             m.set_type(static_cast<tb::Type>(9));
         }),
            "28 07 40 09" },
    });
}

TEST(ToolboxSchema, OptionDefaultsAndOpenEnumerations)
{
    // Zero bytes are a valid message, so this reads the value each field has when the sender
    // leaves it out.
    const auto option = parsed<tb::Option>("");
    EXPECT_EQ(option.type(), tb::BUTTON);
    EXPECT_EQ(option.style(), tb::DEFAULT);
    EXPECT_EQ(option.state(), tb::ENABLED);
    EXPECT_FALSE(option.external());
    EXPECT_FALSE(option.checked());

    const auto odd = parsed<tb::Option>("28 07 40 09 48 05");
    EXPECT_EQ(odd.style(), 7);
    EXPECT_EQ(odd.type(), 9);
    EXPECT_EQ(odd.state(), 5);
    // Numbers without a declared name stay in their fields and are written back unchanged. wire()
    // brings the expected text into the same spelling as hex().
    EXPECT_EQ(hex(odd.SerializeAsString()), wire("28 07 40 09 48 05"));
}

TEST(ToolboxSchema, MergeAppendsCardsAndControlsInOrder)
{
    tb::ListToolsReply first;
    first.add_cards()->set_id("1");
    first.add_controls()->set_id("c1");
    tb::ListToolsReply second;
    second.add_cards()->set_id("2");
    second.add_controls()->set_id("c2");
    // Merging appends repeated elements after the existing ones; it neither replaces them nor
    // matches them by id.
    first.MergeFrom(second);
    ASSERT_EQ(first.cards_size(), 2);
    EXPECT_EQ(first.cards(1).id(), "2");
    ASSERT_EQ(first.controls_size(), 2);
    EXPECT_EQ(first.controls(0).id(), "c1");
    EXPECT_EQ(first.controls(1).id(), "c2");
}

TEST(ToolboxSchema, NoHttpBinding)
{
    const auto* file = tb::ListToolsRequest::descriptor()->file();
    // The exact count makes any further import fail, including one for HTTP annotations. It is
    // asserted so that the indexed reads below stay in range.
    ASSERT_EQ(file->dependency_count(), 2);
    EXPECT_EQ(file->dependency(0)->name(), "common/accessInfo.proto");
    EXPECT_EQ(file->dependency(1)->name(), "common/replyInfo.proto");
    EXPECT_EQ(file->FindServiceByName("internal")->method(0)->full_name(), "toolboxService.internal.ListTools");
}
