// The test certificate authority and the gRPC test server themselves.
#include "fake_error_service.h"
#include "grpc_test_server.h"
#include "test_certificate_authority.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <thread>

// The error service's reply holds only its deprecated status block.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

using namespace testsupport;

namespace {

// Checks the certificate authority with OpenSSL's own verification, and the gRPC test server with
// real channels over loopback. The certificate tests parse PEM text into owned objects and verify
// a leaf against a store that holds a single root, comparing OpenSSL's result codes. The server
// tests share a fixture that makes one Report call on a given channel; replies, handlers and
// scripts are changed between such calls, and the server's records are read afterwards.
struct X509Deleter {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Certificate = std::unique_ptr<X509, X509Deleter>;

// Returns null when the text holds no readable certificate. The BIO reads the string's own memory
// without copying it, so it must be freed while the string is still alive.
Certificate parse(const std::string& pem)
{
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    Certificate cert(PEM_read_bio_X509(bio, nullptr, nullptr, nullptr));
    BIO_free(bio);
    return cert;
}

// The verification result of `leaf` against `authority` alone.
int verify(const std::string& authority, const std::string& leaf)
{
    const Certificate root = parse(authority);
    const Certificate cert = parse(leaf);
    X509_STORE* store = X509_STORE_new();
    // The store takes its own reference, so the root is still released by its owner as well.
    X509_STORE_add_cert(store, root.get());
    X509_STORE_CTX* context = X509_STORE_CTX_new();
    X509_STORE_CTX_init(context, store, cert.get(), nullptr);
    X509_verify_cert(context);
    // The code gives the reason for a failure, which the return value of the verification does
    // not; it must be read before the context is freed.
    const int result = X509_STORE_CTX_get_error(context);
    X509_STORE_CTX_free(context);
    X509_STORE_free(store);
    return result;
}

} // namespace

TEST(TestCertificateAuthority, IssuesLoopbackServerCertificates)
{
    TestCertificateAuthority authority;
    const IssuedCertificate server = authority.issue();
    EXPECT_EQ(verify(authority.certificatePem(), server.certificatePem), X509_V_OK);
    // Exactly 1 means a certificate whose basic constraints mark it as an authority; OpenSSL
    // returns other non-zero values for weaker signs of one.
    EXPECT_EQ(X509_check_ca(parse(authority.certificatePem()).get()), 1);

    const Certificate cert = parse(server.certificatePem);
    // A length of 0 tells OpenSSL to measure the name itself.
    EXPECT_EQ(X509_check_host(cert.get(), "localhost", 0, 0, nullptr), 1);
    // Addresses are matched against the certificate's IP entries, not its DNS names, so this needs
    // a check of its own.
    EXPECT_EQ(X509_check_ip_asc(cert.get(), "127.0.0.1", 0), 1);
    EXPECT_EQ(X509_check_host(cert.get(), "example.com", 0, 0, nullptr), 0);
    EXPECT_EQ(X509_check_ca(cert.get()), 0);
    EXPECT_NE(server.privateKeyPem.find("PRIVATE KEY"), std::string::npos);

    // The pin is the SHA-256 of the certificate's SubjectPublicKeyInfo.
    unsigned char* der = nullptr;
    // With a null pointer passed in, OpenSSL allocates the buffer and returns its size; the buffer
    // is then the caller's to free.
    const int size = i2d_PUBKEY(X509_get0_pubkey(cert.get()), &der);
    unsigned char digest[32];
    unsigned int digestSize = 0;
    EVP_Digest(der, static_cast<size_t>(size), digest, &digestSize, EVP_sha256(), nullptr);
    OPENSSL_free(der);
    // The digest is raw bytes and may contain zeros, so the string is built with an explicit
    // length.
    EXPECT_EQ(server.spkiSha256, std::string(reinterpret_cast<char*>(digest), digestSize));
    // 32 bytes make 11 groups of up to three, and 11 groups of four characters give 44, padding
    // included.
    EXPECT_EQ(server.spkiSha256Base64.size(), 44u);
    EXPECT_NE(server.spkiSha256, authority.issue().spkiSha256); // a fresh key per certificate
}

TEST(TestCertificateAuthority, CertificatesFromOtherAuthoritiesOrExpiredAreRejected)
{
    TestCertificateAuthority authority;
    TestCertificateAuthority stranger;
    EXPECT_NE(verify(authority.certificatePem(), stranger.issue().certificatePem), X509_V_OK);

    CertificateRequest expired;
    // Both ends of the validity period lie in the past: it began 48 hours ago and ended 24 hours
    // ago.
    expired.notBefore = std::chrono::hours(-48);
    expired.notAfter = std::chrono::hours(-24);
    EXPECT_EQ(verify(authority.certificatePem(), authority.issue(expired).certificatePem), X509_V_ERR_CERT_HAS_EXPIRED);
}

class GrpcTestServerTest : public ::testing::Test {
protected:
    // Scripts and call records on the server use this full path; the fake's own setters take just
    // "Report".
    static constexpr const char* report = "/errorService.ErrorService/Report";

    void SetUp() override
    {
        server.addService(&fake);
        server.start();
    }

    grpc::Status call(const std::shared_ptr<grpc::Channel>& channel, errorService::ReportReply* reply,
        grpc::ClientContext* context = nullptr)
    {
        // Serves callers that do not need the context afterwards. The call blocks until it is
        // done, so the local outlives it.
        grpc::ClientContext local;
        if (!context)
            context = &local;
        // Bounds each call, so that a server that does not answer fails the test after ten seconds
        // instead of hanging it.
        context->set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(10));
        errorService::ReportRequest request;
        request.set_clientbuildenv("Dev");
        return errorService::ErrorService::NewStub(channel)->Report(context, request, reply);
    }

    // Declared before the server, which holds a pointer to it and so must be destroyed first.
    FakeErrorService fake;
    GrpcTestServer server;
};

TEST_F(GrpcTestServerTest, ServesTlsOnLoopbackOnly)
{
    EXPECT_GT(server.port(), 0);
    EXPECT_EQ(server.address(), "127.0.0.1:" + std::to_string(server.port()));
    errorService::ReportReply reply;
    EXPECT_TRUE(call(server.createChannel(), &reply).ok());

    // A client that trusts another authority does not get through.
    TestCertificateAuthority stranger;
    grpc::SslCredentialsOptions tls;
    tls.pem_root_certs = stranger.certificatePem();
    EXPECT_EQ(call(grpc::CreateChannel(server.address(), grpc::SslCredentials(tls)), &reply).error_code(),
        grpc::StatusCode::UNAVAILABLE);
    // Nor does one without TLS.
    EXPECT_EQ(call(grpc::CreateChannel(server.address(), grpc::InsecureChannelCredentials()), &reply).error_code(),
        grpc::StatusCode::UNAVAILABLE);
    // Of the three calls only the first is recorded; the other two fail while connecting and do
    // not reach the service.
    EXPECT_EQ(server.calls().size(), 1u);
}

TEST_F(GrpcTestServerTest, ScriptsRepliesHandlersStatusAndMetadata)
{
    const auto channel = server.createChannel();
    errorService::ReportReply scripted;
    scripted.mutable_replyinfo()->set_statusmessage("noted");
    fake.setReply("Report", scripted);
    errorService::ReportReply reply;
    ASSERT_TRUE(call(channel, &reply).ok());
    EXPECT_EQ(reply.replyinfo().statusmessage(), "noted");

    // The handler takes over from the reply set above: the next answer is "Dev", taken from the
    // request, and not "noted".
    fake.setHandler(
        "Report", [](grpc::ServerContext*, const google::protobuf::Message& request, google::protobuf::Message* out) {
            // Handlers get both messages as the protobuf base type and must cast them; the cast to
            // a reference throws if the request has another type.
            const auto& typed = dynamic_cast<const errorService::ReportRequest&>(request);
            dynamic_cast<errorService::ReportReply*>(out)->mutable_replyinfo()->set_statusmessage(
                typed.clientbuildenv());
            return grpc::Status::OK;
        });
    ASSERT_TRUE(call(channel, &reply).ok());
    EXPECT_EQ(reply.replyinfo().statusmessage(), "Dev");

    fake.reset();
    fake.setReply("Report", errorService::Report()); // not the reply type of Report
    EXPECT_EQ(call(channel, &reply).error_code(), grpc::StatusCode::INTERNAL);
    fake.reset();

    CallScript script;
    script.initialMetadata = { { "x-initial", "1" } };
    script.status = grpc::Status(grpc::StatusCode::PERMISSION_DENIED, "scripted");
    server.setScript(report, script);
    // Passed in by the test because the initial metadata is read from it after the call; it
    // arrives even though the call fails.
    grpc::ClientContext context;
    const grpc::Status status = call(channel, &reply, &context);
    EXPECT_EQ(status.error_code(), grpc::StatusCode::PERMISSION_DENIED);
    EXPECT_EQ(status.error_message(), "scripted");
    EXPECT_EQ(context.GetServerInitialMetadata().count("x-initial"), 1u);

    server.clearScripts();
    EXPECT_TRUE(call(channel, &reply).ok());
}

TEST_F(GrpcTestServerTest, RecordsCallsMadeFromOtherThreads)
{
    std::thread caller([this] {
        grpc::ClientContext context;
        context.AddMetadata("corvane.token", "t");
        errorService::ReportReply reply;
        call(server.createChannel(), &reply, &context);
    });
    // Must not be an ASSERT: returning before the join would destroy a joinable thread, which ends
    // the whole program.
    EXPECT_TRUE(server.waitForCalls(1));
    caller.join();
    const auto recorded = server.lastCall(report);
    ASSERT_TRUE(recorded);
    // An exact match: headers that gRPC adds by itself must not appear among the application's
    // metadata.
    EXPECT_EQ(recorded->applicationMetadata(), (Metadata { { "corvane.token", "t" } }));
    EXPECT_EQ(recorded->request<errorService::ReportRequest>().clientbuildenv(), "Dev");
    EXPECT_GT(recorded->deadline, std::chrono::system_clock::now());
    EXPECT_NE(recorded->peer.find("127.0.0.1"), std::string::npos);
    server.clearCalls();
    EXPECT_TRUE(server.calls().empty());
}
