// Runtimes this build of ONNX Runtime cannot be: the real API table with a few
// members replaced. The process-wide instance of this program runs on the
// patched table (see the environment below).
#include "log_capture.h"
#include "patched_ort_runtime.h"
#include "video/filter/ml_processing_info.h"
#include "video/filter/ort_utils.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace patched_ort;

namespace {

// Owns session options made directly through the patched table and releases them when the scope
// ends, also when an ASSERT leaves the test early. A failed creation throws out of the
// constructor.
struct Options {
    Options() { Ort::ThrowOnError(patched.CreateSessionOptions(&options)); }
    ~Options() { patched.ReleaseSessionOptions(options); }
    OrtSessionOptions* options = nullptr;
};

} // namespace

TEST(OrtPatchedRuntime, XnnpackIsSetUpWhenTheRuntimeOffersIt)
{
    // The recorder is shared by the whole program, so each test resets it before doing anything
    // that is recorded. A fresh one offers XNNPACK and the CPU provider.
    recorder = Recorder {};
    OrtUtils utils(&fakeBase);
    Options options;
    // The capture starts after the construction of utils, so the version line logged there is not
    // among the lines compared below.
    LogCapture capture;
    EXPECT_TRUE(utils.addPreferredExecutionProvider(options.options, true));

    std::vector<std::pair<flog::level, std::string>> lines;
    for (const auto& record : capture.records())
        lines.emplace_back(record.level, record.message);
    // Dml is tried first and refused, and the fallback then takes XNNPACK. There is no second
    // refusal, because XNNPACK is on offer.
    const std::vector<std::pair<flog::level, std::string>> expected = {
        { flog::DEBU, "Setting up ORT session for hardware execution." },
        { flog::WARN, "Cannot add execution provider: not available." },
        { flog::WARN, "No ORT hadware execution provider could be added. Falling back to CPU execution." },
        { flog::DEBU, "Setting up ORT session for CPU execution." },
        { flog::DEBU, "Adding ORT execution provider." },
    };
    EXPECT_EQ(lines, expected) << describe(capture.records());
    EXPECT_EQ(capture.records().at(1).field("providerName"), "DmlExecutionProvider");
    EXPECT_EQ(capture.records().at(1).field("availableProviders"), "[XnnpackExecutionProvider,CPUExecutionProvider]");
    EXPECT_EQ(capture.records().at(4).field("providerName"), "XnnpackExecutionProvider");

    // Setting up the provider alone turns off spinning for the intra-op threads only; the inter-op
    // entry appears when a whole session is created.
    EXPECT_EQ(
        recorder.configEntries, (std::map<std::string, std::string> { { "session.intra_op.allow_spinning", "0" } }));
    // The provider is appended under its short name, while the list of available providers uses
    // the long one.
    EXPECT_EQ(recorder.appendedProviders, std::vector<std::string> { "XNNPACK" });
    EXPECT_EQ(recorder.providerOptions, (std::map<std::string, std::string> { { "intra_op_num_threads", "1" } }));
    EXPECT_EQ(recorder.intraOpThreads, std::vector<int> { 1 });
    EXPECT_EQ(recorder.memPatternEnabled, 1);
    EXPECT_EQ(recorder.memPatternDisabled, 0);
    EXPECT_EQ(recorder.executionModes, std::vector<ExecutionMode> { ORT_PARALLEL });
}

TEST(OrtPatchedRuntime, OfferedHardwareProviderIsOverwrittenByTheCpuProvider)
{
    recorder = Recorder {};
    // Dml is offered but XNNPACK is not, so both the hardware setup and the plain CPU setup run on
    // the same options.
    recorder.providers = { "DmlExecutionProvider", "CPUExecutionProvider" };
    OrtUtils utils(&fakeBase);
    Options options;
    LogCapture capture;
    EXPECT_TRUE(utils.addPreferredExecutionProvider(options.options, true));
    // Dml is set up (sequential, no memory pattern) but never appended; the CPU
    // provider then sets its own mode.
    EXPECT_EQ(recorder.memPatternDisabled, 1);
    EXPECT_EQ(recorder.memPatternEnabled, 1);
    EXPECT_EQ(recorder.executionModes, (std::vector<ExecutionMode> { ORT_SEQUENTIAL, ORT_PARALLEL }));
    EXPECT_TRUE(recorder.appendedProviders.empty());
    // One line is for Dml and one for the CPU provider. The line therefore means that a provider
    // was set up, not that it was appended to the session options.
    EXPECT_EQ(capture.count("Adding ORT execution provider."), 2u);
    // The fallback warning is logged even though Dml was offered and set up.
    EXPECT_EQ(capture.count("No ORT hadware execution provider could be added. Falling back to CPU execution."), 1u);
}

TEST(OrtPatchedRuntime, SessionsRunInSequenceWithoutSpinningThreads)
{
    // The provider's parallel mode is set first, then replaced by the
    // session's sequential one; neither thread pool spins between runs.
    for (const bool hardware : { true, false }) {
        SCOPED_TRACE(hardware ? "hardware preferred" : "processor");
        recorder = Recorder {};
        recorder.providers = { "DmlExecutionProvider", "XnnpackExecutionProvider", "CPUExecutionProvider" };
        OrtUtils utils(&fakeBase);
        OrtSession* session = utils.createOrtSession(":/test_models/selfie_segmentation.onnx", hardware);
        ASSERT_NE(session, nullptr);
        // Released before the checks, so a failing assertion does not leave the session behind.
        patched.ReleaseSession(session);
        ASSERT_FALSE(recorder.executionModes.empty());
        EXPECT_EQ(recorder.executionModes.back(), ORT_SEQUENTIAL);
        // The first mode tells which provider was set up first: Dml's sequential mode when
        // hardware is preferred, otherwise the parallel mode of the CPU setup. The last mode is
        // the one the session is created with.
        EXPECT_EQ(recorder.executionModes.front(), hardware ? ORT_SEQUENTIAL : ORT_PARALLEL);
        EXPECT_EQ(recorder.configEntries,
            (std::map<std::string, std::string> {
                { "session.inter_op.allow_spinning", "0" }, { "session.intra_op.allow_spinning", "0" } }));
        EXPECT_EQ(recorder.interOpThreads, std::vector<int> { 1 });
    }
}

TEST(OrtPatchedRuntime, NoProviderAtAllIsCriticalButTheSessionIsStillCreated)
{
    recorder = Recorder {};
    // A name that matches none of the known providers, so even the CPU provider counts as not
    // available.
    recorder.providers = { "SomethingElse" };
    OrtUtils utils(&fakeBase);
    LogCapture capture;
    OrtSession* session = utils.createOrtSession(":/test_models/mediapipe.onnx", false);
    const auto critical = capture.withMessage("Unable to set any ORT execution provider.");
    ASSERT_EQ(critical.size(), 1u);
    EXPECT_EQ(critical[0].level, flog::CRIT);
    // The flag is logged as a word, not as true or false.
    EXPECT_EQ(critical[0].field("preferHWExecution"), "no");
    ASSERT_NE(session, nullptr);
    patched.ReleaseSession(session);
}

TEST(OrtPatchedRuntime, VersionRule)
{
    struct Row {
        const char* version;
        bool compatible;
        const char* field;
    };
    // The major number has to match and the minor number must not be lower than 16. The patch
    // number does not decide: 1.16 passes although it sorts below 1.16.3. Text that is no version
    // parses to an empty version number and is refused.
    const Row rows[] = {
        { "1.16.3", true, "QVersionNumber(1.16.3)" },
        { "1.17.0", true, "QVersionNumber(1.17.0)" },
        { "1.16", true, "QVersionNumber(1.16)" },
        { "1.15.1", false, "QVersionNumber(1.15.1)" },
        { "2.16.3", false, "QVersionNumber(2.16.3)" },
        { "not a version", false, "QVersionNumber()" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        recorder = Recorder {};
        // The version is checked in the constructor, so the fake version and the capture both have
        // to be in place before utils is built.
        recorder.version = row.version;
        LogCapture capture;
        OrtUtils utils(&fakeBase);
        if (row.compatible) {
            const auto lines = capture.withMessage("ORT initialized");
            ASSERT_EQ(lines.size(), 1u) << describe(capture.records());
            EXPECT_EQ(lines[0].field("actualVersion"), row.field);
            EXPECT_EQ(capture.count("incompatible ORT version"), 0u);
        } else {
            const auto lines = capture.withMessage("incompatible ORT version");
            ASSERT_EQ(lines.size(), 1u) << describe(capture.records());
            EXPECT_EQ(lines[0].level, flog::CRIT);
            EXPECT_EQ(lines[0].field("actualVersion"), row.field);
            EXPECT_EQ(lines[0].field("expectedVersion"), "QVersionNumber(1.16.3)");
        }
        // Construction goes on: sessions are still created.
        OrtSession* session = utils.createOrtSession(":/test_models/selfie_segmentation.onnx", false);
        ASSERT_NE(session, nullptr);
        patched.ReleaseSession(session);
    }
}

TEST(OrtPatchedRuntime, MissingModelCreatesNoSessionOptions)
{
    recorder = Recorder {};
    OrtUtils utils(&fakeBase);
    EXPECT_EQ(utils.createOrtSession(":/test_models/missing.onnx", true), nullptr);
    // The model file is read before any options are made, so a missing file leaves nothing to
    // release.
    EXPECT_EQ(recorder.sessionOptionsCreated, 0);
}

TEST(OrtPatchedRuntime, HardwareAccelerationNeedsMoreThanTwoProviders)
{
    // The process-wide instance runs on the patched table; it keeps the
    // provider list of its first query.
    recorder = Recorder {};
    // The tests above build their own OrtUtils, so this list is set before the process-wide
    // instance is first asked for its providers.
    recorder.providers = { "XnnpackExecutionProvider", "CPUExecutionProvider", "DmlExecutionProvider" };
    LogCapture capture;
    EXPECT_TRUE(MLProcessingInfo::instance()->hardwareAccelerationAvailable());
    EXPECT_TRUE(capture.contains(flog::DEBU,
        "Available ORT execution providers:[XnnpackExecutionProvider,CPUExecutionProvider,DmlExecutionProvider]"))
        << describe(capture.records());
    // Every read logs again.
    EXPECT_TRUE(MLProcessingInfo::instance()->hardwareAccelerationAvailable());
    EXPECT_EQ(
        capture.count(
            "Available ORT execution providers:[XnnpackExecutionProvider,CPUExecutionProvider,DmlExecutionProvider]"),
        2u);

    recorder.providers = { "XnnpackExecutionProvider", "CPUExecutionProvider" };
    // A separate object is needed here, because the process-wide instance still holds its three
    // providers. Only the length of the list is checked.
    OrtUtils two(&fakeBase);
    EXPECT_EQ(two.availableExecutionProviders().size(), 2);
}

TEST(OrtPatchedRuntime, EmptyProviderListIsQueriedAgain)
{
    recorder = Recorder {};
    recorder.providers = {};
    OrtUtils utils(&fakeBase);
    EXPECT_TRUE(utils.availableExecutionProviders().isEmpty());
    // An empty answer is not kept, so this list is picked up by the same object. Once a list with
    // entries has been read it stays, and the third list is ignored.
    recorder.providers = { "CPUExecutionProvider" };
    EXPECT_EQ(utils.availableExecutionProviders(), QStringList { "CPUExecutionProvider" });
    recorder.providers = { "XnnpackExecutionProvider" };
    EXPECT_EQ(utils.availableExecutionProviders(), QStringList { "CPUExecutionProvider" });
}
