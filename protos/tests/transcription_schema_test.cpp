/*
 * Checks how the transcription settings travel, above all the difference between a setting that is
 * absent and one that is present but empty or false. The golden table covers what is sent; the
 * reply test parses handwritten hex with nested records and reads it through the accessors. The
 * last test checks provider options and reserved numbers in the descriptors. Room and user ids are
 * kept to one letter so the byte strings stay readable.
 */
#include "transcriptionService/transcriptionService.pb.h"
#include "wire_cases.h"

using namespace wirecases;
namespace tr = transcriptionService;

TEST(TranscriptionSchema, GoldenBytes)
{
    schemachecks::checkGolden({
        { "make transcription unavailable", make<tr::UpdateSettingsRequest>([](auto& m) {
             m.set_roomid("r");
             // Setting false writes nothing inside the status, but the mutable call makes the
             // submessage present. The result is 1A 00, which a receiver can tell from a request
             // that leaves the status alone.
             m.mutable_status()->set_enabled(false);
         }),
            "12 01 72 1A 00" },
        { "switch transcription off", make<tr::UpdateSettingsRequest>([](auto& m) {
             m.set_roomid("r");
             m.mutable_active()->set_active(false);
         }),
            "12 01 72 32 00" },
        { "switch transcription on", make<tr::UpdateSettingsRequest>([](auto& m) {
             m.set_roomid("r");
             m.mutable_active()->set_active(true);
         }),
            "12 01 72 32 02 08 01" },
        { "remove the last translation language", make<tr::UpdateSettingsRequest>([](auto& m) {
             m.set_roomid("r");
             // Creating the submessage without adding a language is what expresses the empty list;
             // without this call 22 00 would be missing.
             m.mutable_translations();
         }),
            "12 01 72 22 00" },
        { "room spoken language", make<tr::UpdateSettingsRequest>([](auto& m) {
             m.set_roomid("r");
             // The accessor ends in an underscore because default is a C++ keyword; the field name
             // in the schema has none.
             m.mutable_spokenlanguage()->set_default_("de");
             m.mutable_spokenlanguage()->set_allowuseroverride(true);
         }),
            "12 01 72 2A 06 0A 02 64 65 10 01" },
        { "own spoken language", make<tr::UpdateUserSettingsRequest>([](auto& m) {
             m.set_roomid("r");
             m.set_userid("u");
             m.mutable_settings()->set_spokenlanguage("en");
         }),
            "12 01 72 1A 01 75 22 04 0A 02 65 6E" },
        { "languages request leaves the provider out", make<tr::LanguagesRequest>([](auto& m) {
             m.set_roomid("r");
             // The undefined provider is the zero value, so setting it leaves no trace and only
             // the room id is written.
             m.set_provider(tr::UNDEFINED_PROVIDER);
         }),
            "1A 01 72" },
        { "undeclared provider",
            make<tr::GetSettingsReply>([](auto& m) { m.set_provider(static_cast<tr::Provider>(7)); }), "28 07" },
    });
}

TEST(TranscriptionSchema, SettingsReplyAsTheClientReadsIt)
{
    const tr::GetSettingsReply empty;
    EXPECT_FALSE(empty.has_spokenlanguage());
    // Reading an absent submessage yields its default instance, never null, and does not make it
    // present.
    EXPECT_EQ(empty.spokenlanguage().default_(), "");
    EXPECT_FALSE(empty.spokenlanguage().allowuseroverride());
    EXPECT_EQ(empty.usersettings().count("me"), 0u);

    // userSettings names "u" twice, then an undeclared field 4 follows.
    const auto reply = parsed<tr::GetSettingsReply>(record("3A", "0A 01 75 " + record("12", "0A 02 64 65")) + " "
        + record("3A", "0A 01 75 " + record("12", "0A 02 66 72")) + " 20 01");
    // A map is sent as repeated key and value records. When a key comes twice the later record
    // replaces the earlier one, so "fr" wins over "de" and one entry remains.
    ASSERT_EQ(reply.usersettings_size(), 1);
    EXPECT_EQ(reply.usersettings().at("u").spokenlanguage(), "fr");
    EXPECT_EQ(reply.GetReflection()->GetUnknownFields(reply).field_count(), 1);
    tr::GetSettingsReply copy(reply);
    EXPECT_EQ(hex(copy.SerializeAsString()), hex(reply.SerializeAsString()));
    // Unknown fields are carried along by the copy constructor, so 20 01 (field 4, value 1) is
    // still in the copy's bytes.
    EXPECT_NE(hex(copy.SerializeAsString()).find(wire("20 01")), std::string::npos);

    const auto languages
        = parsed<tr::LanguagesReply>("12 02 64 65 " + record("1A", "0A 02 64 65 " + record("12", "0A 02 65 6E")));
    ASSERT_EQ(languages.transcription_size(), 1);
    // The map lookup needs an existing key and the index needs an element, so the sizes are
    // asserted before the value is read.
    ASSERT_EQ(languages.translations().at("de").languages_size(), 1);
    EXPECT_EQ(languages.translations().at("de").languages(0), "en");
}

TEST(TranscriptionSchema, ProviderValues)
{
    const auto* provider = tr::Provider_descriptor();
    EXPECT_TRUE(provider->FindValueByName("KIT")->options().deprecated());
    EXPECT_TRUE(provider->FindValueByName("CUNI")->options().deprecated());
    EXPECT_FALSE(provider->FindValueByName("RUD")->options().deprecated());
    // This is the number sent as an undeclared field in the reply test above. Reserving it makes
    // the schema compiler reject a new field that would reuse it.
    EXPECT_TRUE(tr::GetSettingsReply::descriptor()->IsReservedNumber(4));
    EXPECT_TRUE(tr::SetProviderRequest::descriptor()->IsReservedNumber(3));
    // The provider is field 4 in this reply (tag 20) but field 5 in the settings reply (tag 28),
    // so their bytes are not interchangeable.
    EXPECT_EQ(parsed<tr::LanguagesReply>("20 07").provider(), 7);
}
