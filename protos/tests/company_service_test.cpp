// The company and company settings services: messages on the wire and stubs
// against the fake services on the loopback test server.
#include "companyService/companyService.grpc.pb.h"
#include "companyService/settingsService.grpc.pb.h"
#include "fake_company_service.h"
#include "fake_settings_service.h"
#include "grpc_test_server.h"
#include "schema_checks.h"

#include <gtest/gtest.h>

using namespace companyService;
using schemachecks::bytes;
using schemachecks::golden;
using schemachecks::hex;
using schemachecks::rpc;

// Covers which fields keep a default value on the wire. An empty logoUrl (12 00) and PLAN_NONE (28
// 00) have presence and are written, so they differ from a field left alone; visible false has
// none and gives no bytes. The company id is not always in the same place: field 2 in the billing
// request, but field 11 (5a) in the destroy request.
TEST(CompanyServiceSchema, GoldenBytes)
{
    schemachecks::checkGolden({
        golden<CompanyListRequest>(
            "two company ids",
            [](auto& m) {
                // Each id becomes its own field 2 record, tag 12 and length 1, in the order added.
                m.add_companyidlist("a");
                m.add_companyidlist("b");
            },
            "12 01 61 12 01 62"),
        golden<CompanyListRequest>(
            "no company ids", [](auto&) {}, ""),
        golden<CompanyListReply>(
            "one company without fields", [](auto& m) { (*m.mutable_companies())["k"]; }, "4a 05 0a 01 6b 12 00"),
        golden<UpdateBrandingRequest>(
            "empty logo is present", [](auto& m) { m.set_logourl(""); }, "12 00"),
        golden<UpdateBrandingRequest>(
            "no logo", [](auto&) {}, ""),
        golden<UpdateBillingInformationAsAdminRequest>(
            "plan none is present", [](auto& m) { m.set_plan(common::PLAN_NONE); }, "28 00"),
        golden<UpdateBillingInformationAsAdminRequest>(
            "company id alone", [](auto& m) { m.set_companyid("x"); }, "12 01 78"),
        golden<UpdateBrandingVisibilityRequest>(
            "visible", [](auto& m) { m.set_visible(true); }, "10 01"),
        golden<UpdateBrandingVisibilityRequest>(
            "hidden", [](auto& m) { m.set_visible(false); }, ""),
        golden<CompanyDestroyRequest>(
            "company id", [](auto& m) { m.set_companyid("x"); }, "5a 01 78"),
        golden<CompanyDestroyReply>(
            "empty tracking", [](auto& m) { m.mutable_trackinginfo(); }, "7a 00"),
    });
}

TEST(CompanyServiceSchema, ParsingCompanyLists)
{
    // Builds the body of one map entry: key "k" in field 1 and, in field 2, a company whose own
    // field 1 is the display name. The key is fixed, so any two entries built here collide.
    const auto company = [](const std::string& name) {
        return schemachecks::lengthDelimited(1, "k")
            + schemachecks::lengthDelimited(2, schemachecks::lengthDelimited(1, name));
    };
    CompanyListReply reply;
    // Both entries arrive as field 9 records. On a repeated key the later entry replaces the
    // earlier one, so the map ends with one company, named "second".
    ASSERT_TRUE(reply.ParseFromString(
        schemachecks::lengthDelimited(9, company("first")) + schemachecks::lengthDelimited(9, company("second"))));
    ASSERT_EQ(reply.companies().size(), 1u);
    EXPECT_EQ(reply.companies().at("k").displayname(), "second");

    // A company without branding reads as an empty branding with every flag false.
    const auto& branding = reply.companies().at("k").branding();
    // Reading branding() above did not create it: the const getter returns the shared default
    // instance for an unset submessage, so presence has to be asked through has_branding().
    EXPECT_FALSE(reply.companies().at("k").has_branding());
    EXPECT_TRUE(branding.logosquare48url().empty());
    EXPECT_FALSE(branding.enabled());
    EXPECT_FALSE(branding.has_stockbrandingdisabled());
    // The same holds one level down: the unset wrapper reads as its default, false. Only
    // has_stockbrandingdisabled() separates "not set" from "set to false".
    EXPECT_FALSE(branding.stockbrandingdisabled().value());

    // An undeclared field 3 is kept and written after the known fields.
    ASSERT_TRUE(reply.ParseFromString(bytes("1a 01 7a 4a 05 0a 01 6b 12 00")));
    // The input has field 3 (1a 01 7a) first, yet it comes out last, so a round trip keeps the
    // content but not the byte order. The companies from the earlier parse are gone, because
    // parsing clears the message first.
    EXPECT_EQ(hex(reply.SerializeAsString()), "4a 05 0a 01 6b 12 00 1a 01 7a");
}

TEST(CompanyServiceSchema, EveryMessageHandlesPresenceUnknownFieldsAndUtf8)
{
    // The file descriptor stands for the whole companyService schema; the settings messages come
    // from another .proto file and have their own test below.
    schemachecks::checkAllMessages({ CompanyListRequest::descriptor()->file() });
}

TEST(SettingsServiceSchema, GoldenBytes)
{
    // The default flag is a wrapper message, so holding false still writes an empty record, 12 00,
    // which differs from no flag at all.
    schemachecks::checkGolden({
        golden<GetVanityDomainRequest>(
            "company id", [](auto& m) { m.set_companyid("abc"); }, "12 03 61 62 63"),
        golden<GetVanityDomainRequest>(
            "empty company id", [](auto&) {}, ""),
        golden<EmailTemplateCustomizationFilter>(
            "default flag false is present", [](auto& m) { m.mutable_isdefault()->set_value(false); }, "12 00"),
        golden<EmailTemplateCustomizationFilter>(
            "no default flag", [](auto&) {}, ""),
        golden<IdentityProviderAllowedClients>(
            "web only",
            [](auto& m) {
                m.set_web(true);
                // The app flag is a plain bool, so setting it to false leaves no bytes; the output
                // is the same as if only web had been set.
                m.set_app(false);
            },
            "08 01"),
        golden<ListIdentityProviderInfoReply>(
            "providers in list order",
            [](auto& m) {
                // Each provider is a nested record, 12 03 around 0a 01 61 for "a", and repeated
                // fields keep their insertion order.
                m.add_providerinfo()->set_id("a");
                m.add_providerinfo()->set_id("b");
            },
            "12 03 0a 01 61 12 03 0a 01 62"),
    });
}

TEST(SettingsServiceSchema, ParsingKeepsWhatItDoesNotKnow)
{
    GetVanityDomainRequest request;
    // Only field 2 is known here and becomes the company id; field 1 is kept as an unknown field
    // and follows it when written, which swaps the two records.
    ASSERT_TRUE(request.ParseFromString(bytes("0a 01 61 12 01 62")));
    EXPECT_EQ(request.companyid(), "b");
    EXPECT_EQ(hex(request.SerializeAsString()), "12 01 62 0a 01 61");

    EmailTemplateCustomization customization;
    // The bytes 18 07 put 7 into enum field 3. Being an open enum, type holds the number itself,
    // so it is written back in place.
    ASSERT_TRUE(customization.ParseFromString(bytes("18 07")));
    EXPECT_EQ(static_cast<int>(customization.type()), 7);
    EXPECT_EQ(hex(customization.SerializeAsString()), "18 07");
}

TEST(SettingsServiceSchema, EveryMessageHandlesPresenceUnknownFieldsAndUtf8)
{
    schemachecks::checkAllMessages({ GetVanityDomainRequest::descriptor()->file() });
}

// Gives each test its own server with both fake services on it. GoogleTest builds a new fixture
// object per test, so replies scripted in one test can't reach another.
class CompanyStubs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both services are added before start(), since gRPC C++ takes its services while the
        // server is being built.
        server.addService(&companies);
        server.addService(&settings);
        server.start();
    }

    testsupport::FakeCompanyService companies;
    testsupport::FakeSettingsService settings;
    // Declared last so that it is destroyed first: the server was handed plain pointers to both
    // services, which must outlive it.
    testsupport::GrpcTestServer server;
};

TEST_F(CompanyStubs, EveryCompanyRpcReachesItsMethodPath)
{
    using S = CompanyService;
    // A gRPC method path is "/package.Service/method", so the prefix keeps both slashes, while
    // checkStubs takes the bare service name. In the list, the second string need not match the
    // method name: companyList goes with "/list", companyDestroy with "/destroy", and the three
    // AsAdmin calls have an empty one.
    const std::string p = "/companyService.CompanyService/";
    schemachecks::checkStubs("companyService.CompanyService",
        {
            rpc<S>(p + "companyList", "/list", &S::Stub::companyList),
            rpc<S>(p + "companyDestroy", "/destroy", &S::Stub::companyDestroy),
            rpc<S>(p + "updateDisplayName", "/updateDisplayName", &S::Stub::updateDisplayName),
            rpc<S>(p + "updateBranding", "/updateBranding", &S::Stub::updateBranding),
            rpc<S>(p + "updateBrandingVisibility", "/updateBrandingVisibility", &S::Stub::updateBrandingVisibility),
            rpc<S>(p + "updateOwnerIDAsAdmin", "", &S::Stub::updateOwnerIDAsAdmin),
            rpc<S>(p + "updateBrandingAsAdmin", "", &S::Stub::updateBrandingAsAdmin),
            rpc<S>(p + "updateBillingInformationAsAdmin", "", &S::Stub::updateBillingInformationAsAdmin),
        },
        server);
}

TEST_F(CompanyStubs, EverySettingsRpcReachesItsMethodPath)
{
    using S = SettingsService;
    const std::string p = "/companyService.SettingsService/";
    // Each stub member pointer carries its own request and reply types, yet every rpc call yields
    // an RpcCase, so methods with different messages fit in one vector. Here the second string is
    // always a slash plus the method name. A new settings method needs its own entry.
    std::vector<schemachecks::RpcCase> cases = {
        rpc<S>(p + "listEmailTemplateCustomizations", "/listEmailTemplateCustomizations",
            &S::Stub::listEmailTemplateCustomizations),
        rpc<S>(p + "setEmailTemplateCustomization", "/setEmailTemplateCustomization",
            &S::Stub::setEmailTemplateCustomization),
        rpc<S>(p + "setIdentityProviderInfo", "/setIdentityProviderInfo", &S::Stub::setIdentityProviderInfo),
        rpc<S>(p + "getIdentityProviderInfo", "/getIdentityProviderInfo", &S::Stub::getIdentityProviderInfo),
        rpc<S>(p + "deleteIdentityProviderInfo", "/deleteIdentityProviderInfo", &S::Stub::deleteIdentityProviderInfo),
        rpc<S>(p + "listIdentityProviderInfo", "/listIdentityProviderInfo", &S::Stub::listIdentityProviderInfo),
        rpc<S>(p + "getPrivacyPolicy", "/getPrivacyPolicy", &S::Stub::getPrivacyPolicy),
        rpc<S>(p + "setPrivacyPolicy", "/setPrivacyPolicy", &S::Stub::setPrivacyPolicy),
        rpc<S>(p + "getVanityDomain", "/getVanityDomain", &S::Stub::getVanityDomain),
        rpc<S>(p + "setSAMLServiceProviderConfiguration", "/setSAMLServiceProviderConfiguration",
            &S::Stub::setSAMLServiceProviderConfiguration),
        rpc<S>(p + "getSAMLServiceProviderConfiguration", "/getSAMLServiceProviderConfiguration",
            &S::Stub::getSAMLServiceProviderConfiguration),
        rpc<S>(p + "deleteSAMLServiceProviderConfiguration", "/deleteSAMLServiceProviderConfiguration",
            &S::Stub::deleteSAMLServiceProviderConfiguration),
    };
    schemachecks::checkStubs("companyService.SettingsService", cases, server);
}

TEST_F(CompanyStubs, TrailingMetadataAndDeadline)
{
    // One method stands for each service, and both run against the same server.
    schemachecks::checkTrailersAndDeadline(
        rpc<CompanyService>("/companyService.CompanyService/companyList", "", &CompanyService::Stub::companyList),
        server);
    schemachecks::checkTrailersAndDeadline(rpc<SettingsService>("/companyService.SettingsService/getVanityDomain", "",
                                               &SettingsService::Stub::getVanityDomain),
        server);
}

// Follows both replies and requests end to end: the fakes are scripted first, then real stubs call
// them, and finally the request bytes recorded by the server are checked.
TEST_F(CompanyStubs, CompanyListAndVanityDomainCrossTheWire)
{
    CompanyListReply scripted;
    auto& company = (*scripted.mutable_companies())["c1"];
    company.set_displayname("Acme");
    company.mutable_branding()->set_enabled(true);
    // Set to false on purpose of presence: the check after the call asks whether the wrapper
    // arrived, not what it holds.
    company.mutable_branding()->mutable_logoinmeetingroomenabled()->set_value(false);
    // Replies are scripted under the bare method name, whereas lastCall below looks calls up by
    // full path. This has to come before the stub call that expects the reply.
    companies.setReply("companyList", scripted);
    GetVanityDomainReply domain;
    domain.set_domain("acme");
    settings.setReply("getVanityDomain", domain);

    // One channel carries the stubs of both services, as they share a server.
    const auto channel = server.createChannel();
    CompanyListRequest list;
    list.add_companyidlist("c1");
    CompanyListReply reply;
    auto context = schemachecks::clientContext();
    ASSERT_TRUE(CompanyService::NewStub(channel)->companyList(context.get(), list, &reply).ok());
    // Asserted first because at() on a missing key would abort the whole test program instead of
    // failing this test.
    ASSERT_EQ(reply.companies().count("c1"), 1u);
    EXPECT_EQ(reply.companies().at("c1").displayname(), "Acme");
    EXPECT_TRUE(reply.companies().at("c1").branding().has_logoinmeetingroomenabled());

    GetVanityDomainRequest vanity;
    vanity.set_companyid("c1");
    GetVanityDomainReply vanityReply;
    // A ClientContext serves a single RPC, so the second call gets a new one; reusing the first is
    // not allowed by gRPC.
    context = schemachecks::clientContext();
    ASSERT_TRUE(SettingsService::NewStub(channel)->getVanityDomain(context.get(), vanity, &vanityReply).ok());
    EXPECT_EQ(vanityReply.domain(), "acme");

    // Both requests give the same bytes, 12 02 63 31: field 2, length 2, "c1". A repeated string
    // with one element is encoded just like a single string field, so only the method path tells
    // the two calls apart.
    EXPECT_EQ(hex(server.lastCall("/companyService.CompanyService/companyList")->requests.at(0)), "12 02 63 31");
    EXPECT_EQ(hex(server.lastCall("/companyService.SettingsService/getVanityDomain")->requests.at(0)), "12 02 63 31");
}
