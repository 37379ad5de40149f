// The runtime binding against the pinned ONNX Runtime beside the test program.
#include "log_capture.h"
#include "video/filter/ort_library.h"
#include "video/filter/ort_utils.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <type_traits>

namespace {

// The fields a record was given (every record starts with "func").
inline std::vector<std::string> ownKeys(const CapturedRecord& record)
{
    // Only a leading "func" is dropped; the same key further back would stay. The check for an
    // empty list keeps front() valid.
    std::vector<std::string> keys = keysOf(record);
    if (!keys.empty() && keys.front() == "func")
        keys.erase(keys.begin());
    return keys;
}

// Has no comparison of its own, so the tests compare level and message one by one.
struct Line {
    flog::level level;
    std::string message;
};

std::vector<Line> linesOf(const LogCapture& capture)
{
    std::vector<Line> lines;
    for (const auto& record : capture.records())
        lines.push_back({ record.level, record.message });
    return lines;
}

// Keeps the table it was created with, so the options are released through the same runtime. If
// creation throws, the destructor does not run, and there is nothing to release.
struct Options {
    explicit Options(const OrtApi* api)
        : api(api)
    {
        Ort::ThrowOnError(api->CreateSessionOptions(&options));
    }
    ~Options() { api->ReleaseSessionOptions(options); }
    const OrtApi* api;
    OrtSessionOptions* options = nullptr;
};

size_t threadCount()
{
    // Linux lists one directory per thread of the process here, so the number of entries is the
    // number of threads.
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<size_t>(std::distance(begin(tasks), end(tasks)));
}

} // namespace

TEST(OrtUtils, LoadsThePinnedRuntimeAndChecksItsVersion)
{
    const OrtLibrary::Loaded& loaded = OrtLibrary::load();
    // The next checks go through this pointer, so the test stops here with the loader's error text
    // when the runtime did not load.
    ASSERT_NE(loaded.apiBase, nullptr) << loaded.error.toStdString();
    // Only the end of the path is compared, as the directory depends on where the test program
    // lies.
    EXPECT_TRUE(loaded.path.endsWith("/libonnxruntime.so.1"));
    EXPECT_STREQ(loaded.apiBase->GetVersionString(), "1.29.0");

    LogCapture capture;
    OrtUtils utils(loaded.apiBase);
    ASSERT_TRUE(utils.available());
    const auto records = capture.withMessage("ORT initialized");
    ASSERT_EQ(records.size(), 1u) << describe(capture.records());
    EXPECT_EQ(records[0].level, flog::DEBU);
    EXPECT_EQ(ownKeys(records[0]), (std::vector<std::string> { "obj", "actualVersion" }));
    // The runtime is newer than the 1.16.3 named as the expected version in
    // ort_patched_runtime_test.cpp. It passes because the major number is the same and the minor
    // number is higher.
    EXPECT_EQ(records[0].field("actualVersion"), "QVersionNumber(1.29.0)");
    EXPECT_EQ(capture.count("incompatible ORT version"), 0u);

    // The process-wide instance installs the same table for the C++ API.
    EXPECT_TRUE(OrtUtils::instance().available());
    // Compares addresses: the C++ wrappers have to use the very table the instance holds, not an
    // equal copy.
    EXPECT_EQ(&Ort::GetApi(), OrtUtils::instance().api());
}

// The library's usage reporting is off: making the environment and the first
// session starts no thread (sessions run on the calling thread).
TEST(OrtUtils, TheRuntimeReportsNothingAndStartsNoThread)
{
    ASSERT_TRUE(OrtLibrary::load().apiBase);
    EXPECT_EQ(qgetenv("ORT_DISABLE_TELEMETRY"), "1");
    const size_t before = threadCount();
    OrtSession* session = OrtUtils::instance().createOrtSession(":/test_models/mediapipe.onnx", false);
    ASSERT_NE(session, nullptr);
    // Counted while the session is still alive, because releasing it would also end threads that
    // belong to it.
    EXPECT_EQ(threadCount(), before);
    OrtUtils::instance().api()->ReleaseSession(session);
}

TEST(OrtUtils, ThisRuntimeOffersOnlyThePlainCpuProvider)
{
    OrtUtils& utils = OrtUtils::instance();
    EXPECT_EQ(utils.availableExecutionProviders(), QStringList { "CPUExecutionProvider" });
    EXPECT_EQ(OrtUtils::executionProviderName(OrtUtils::Dml), "DmlExecutionProvider");
    EXPECT_EQ(OrtUtils::executionProviderName(OrtUtils::Xnnpack), "XnnpackExecutionProvider");
    EXPECT_EQ(OrtUtils::executionProviderName(OrtUtils::Cpu), "CPUExecutionProvider");

    // Appending XNNPACK directly is refused by this build of the runtime.
    Options options(utils.api());
    // Caught by hand instead of with EXPECT_THROW, because the message has to show that the build
    // lacks the provider and that the call did not fail for another reason.
    try {
        utils.addXnnpackExecutionProvider(options.options);
        FAIL() << "XNNPACK was accepted";
    } catch (const Ort::Exception& e) {
        EXPECT_NE(
            std::string(e.what()).find("XNNPACK execution provider is not supported in this build"), std::string::npos)
            << e.what();
    }
}

TEST(OrtUtils, PreferredProviderFallsBackToTheCpuProvider)
{
    OrtUtils& utils = OrtUtils::instance();
    // Fetches the provider list before the captures start, so nothing logged by a first query can
    // add a line to the expected ones.
    utils.availableExecutionProviders();
    struct Row {
        bool preferHWExecution;
        std::vector<Line> expected;
    };
    // The part both rows share. XNNPACK is refused with a warning and the plain CPU provider is
    // taken, which still counts as success.
    const std::vector<Line> cpuPart = {
        { flog::DEBU, "Setting up ORT session for CPU execution." },
        { flog::WARN, "Cannot add execution provider: not available." },
        { flog::DEBU, "Adding ORT execution provider." },
    };
    std::vector<Line> withHardware = {
        { flog::DEBU, "Setting up ORT session for hardware execution." },
        { flog::WARN, "Cannot add execution provider: not available." },
        { flog::WARN, "No ORT hadware execution provider could be added. Falling back to CPU execution." },
    };
    // With hardware preferred, the refused Dml attempt and the fallback warning come first, and
    // then the same CPU lines follow.
    withHardware.insert(withHardware.end(), cpuPart.begin(), cpuPart.end());
    const Row rows[] = { { true, withHardware }, { false, cpuPart } };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.preferHWExecution);
        Options options(utils.api());
        LogCapture capture;
        EXPECT_TRUE(utils.addPreferredExecutionProvider(options.options, row.preferHWExecution));
        const auto lines = linesOf(capture);
        // Has to hold before the loop, which uses one index for both lists.
        ASSERT_EQ(lines.size(), row.expected.size()) << describe(capture.records());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].level, row.expected[i].level) << i;
            EXPECT_EQ(lines[i].message, row.expected[i].message) << i;
        }
        const auto refused = capture.withMessage("Cannot add execution provider: not available.");
        ASSERT_FALSE(refused.empty());
        // The last refusal is XNNPACK's in both rows. Only with hardware preferred is there an
        // earlier one, which is Dml's.
        EXPECT_EQ(refused.back().field("providerName"), "XnnpackExecutionProvider");
        EXPECT_EQ(refused.back().field("availableProviders"), "[CPUExecutionProvider]");
        if (row.preferHWExecution) {
            EXPECT_EQ(refused.front().field("providerName"), "DmlExecutionProvider");
        }
        EXPECT_EQ(
            capture.withMessage("Adding ORT execution provider.").at(0).field("providerName"), "CPUExecutionProvider");
        for (const auto& record : capture.records()) {
            ASSERT_FALSE(ownKeys(record).empty());
            EXPECT_EQ(ownKeys(record).at(0), "obj");
        }
    }
}

TEST(OrtUtils, MissingModelFileGivesCriticalLineAndNoSession)
{
    LogCapture capture;
    // Hardware is preferred here, so a provider setup that ran before the file was opened would
    // show up as extra lines.
    EXPECT_EQ(OrtUtils::instance().createOrtSession(":/test_models/no_such_model.onnx", true), nullptr);
    const auto records = capture.withMessage("[!] Failed to open ML model file");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, flog::CRIT);
    EXPECT_EQ(records[0].field("filePath"), ":/test_models/no_such_model.onnx");
    EXPECT_FALSE(records[0].field("errorMessage").empty());
    // Nothing else happened: no provider was set up for a session that cannot exist.
    EXPECT_EQ(capture.records().size(), 1u) << describe(capture.records());
}

TEST(OrtUtils, CorruptModelThrowsTheRuntimesException)
{
    static_assert(std::is_base_of_v<std::exception, Ort::Exception>);
    // A handler for std::runtime_error would let this exception through; callers need to catch
    // Ort::Exception or std::exception.
    static_assert(!std::is_base_of_v<std::runtime_error, Ort::Exception>);
    try {
        OrtUtils::instance().createOrtSession(":/test_models/corrupt.onnx", false);
        // Reached only if no exception was thrown. A corrupt model is thus told apart from a
        // missing file, which gives a null session.
        FAIL() << "a corrupt model made a session";
    } catch (const Ort::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("protobuf parsing failed"), std::string::npos) << e.what();
        EXPECT_NE(e.GetOrtErrorCode(), ORT_OK);
    }
}

TEST(OrtUtils, CreatesSessionsFromResourceModels)
{
    OrtSession* session = OrtUtils::instance().createOrtSession(":/test_models/mediapipe.onnx", true);
    ASSERT_NE(session, nullptr);
    // Releasing through the global C++ table works because instance() has installed it.
    Ort::GetApi().ReleaseSession(session);
}

TEST(OrtUtils, RuntimeLogRecordsReachTheLogger)
{
    struct Row {
        int severity;
        flog::level level;
    };
    // Levels 3 and 4 both become ERRO, since the logger's CRIT is not used for the runtime's fatal
    // level. Numbers outside the runtime's range, such as 5 and 42, fall back to INFO instead of
    // being dropped.
    const Row rows[] = { { 0, flog::DEBU }, { 1, flog::INFO }, { 2, flog::WARN }, { 3, flog::ERRO }, { 4, flog::ERRO },
        { 5, flog::INFO }, { 42, flog::INFO } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.severity);
        LogCapture capture;
        // Calls the callback directly, so no session is needed and levels the runtime itself would
        // not send can be tried.
        OrtUtils::ortLogFunction(nullptr, static_cast<OrtLoggingLevel>(row.severity), "Category", "id", "file.cc:12 fn",
            "something happened");
        const auto records = capture.records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].level, row.level);
        EXPECT_EQ(records[0].message, "[ORT]: something happened");
        // The log id passed above is not among the fields, so it is left out of the record.
        EXPECT_EQ(ownKeys(records[0]), (std::vector<std::string> { "category", "code" }));
        EXPECT_EQ(records[0].field("category"), "Category");
        EXPECT_EQ(records[0].field("code"), "file.cc:12 fn");
    }
}
