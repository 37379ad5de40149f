// The real ONNX Runtime API table with a few members replaced, for runtimes
// this build cannot be: what the replaced members were asked is recorded.
// Including this installs the patched table for the process-wide instance.
#pragma once

#include "video/filter/ort_library.h"
#include "video/filter/ort_utils.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace patched_ort {

// What the patched members were asked to do.
struct Recorder {
    // Read anew on each GetAvailableProviders call, so a list changed between two calls shows up
    // in the second one.
    std::vector<std::string> providers = { "XnnpackExecutionProvider", "CPUExecutionProvider" };
    // GetVersionString returns this string's own buffer: a pointer taken earlier may dangle once
    // another version is assigned.
    std::string version = "1.29.0";
    // Keyed by the entry's name alone, not by the session options it was set on, so a later value
    // for the same key replaces the earlier one. Nothing here clears the recorder between tests.
    std::map<std::string, std::string> configEntries;
    std::vector<std::string> appendedProviders;
    std::map<std::string, std::string> providerOptions;
    std::vector<int> intraOpThreads;
    std::vector<int> interOpThreads;
    int memPatternEnabled = 0;
    int memPatternDisabled = 0;
    std::vector<ExecutionMode> executionModes;
    int sessionOptionsCreated = 0;
};
inline Recorder recorder;

// These objects sit at namespace scope because the API table holds plain function pointers: the
// lambdas put into it cannot capture anything.
inline const OrtApiBase* realBase = nullptr;
inline OrtApi patched;

inline OrtApiBase makeBase()
{
    OrtApiBase base;
    // The real runtime still decides which versions exist. A version it refuses gives null here
    // too; each one it accepts gets the same patched table.
    base.GetApi
        = [](uint32_t version) noexcept -> const OrtApi* { return realBase->GetApi(version) ? &patched : nullptr; };
    base.GetVersionString = []() noexcept -> const char* { return recorder.version.c_str(); };
    return base;
}
inline OrtApiBase fakeBase;

class PatchedRuntime : public ::testing::Environment {
public:
    void SetUp() override
    {
        realBase = OrtLibrary::load().apiBase;
        // A failed assertion leaves SetUp at once, before the null base is dereferenced and before
        // the patched table is installed.
        ASSERT_NE(realBase, nullptr);
        // Copy first, replace afterwards: members not assigned below keep pointing at the real
        // runtime.
        patched = *realBase->GetApi(16);
        patched.GetAvailableProviders = [](char*** out, int* length) noexcept -> OrtStatus* {
            *length = static_cast<int>(recorder.providers.size());
            *out = new char*[recorder.providers.size()];
            for (size_t i = 0; i < recorder.providers.size(); ++i)
                (*out)[i] = strdup(recorder.providers[i].c_str());
            return nullptr;
        };
        // The counterpart of the allocation above: names from strdup go back with free, the array
        // with delete[]. The two members must be replaced together, as the real release knows
        // nothing of these allocations.
        patched.ReleaseAvailableProviders = [](char** names, int length) noexcept -> OrtStatus* {
            for (int i = 0; i < length; ++i)
                free(names[i]);
            delete[] names;
            return nullptr;
        };
        // Recorded but not passed on, so the real options never see the entry. A null status means
        // success.
        patched.AddSessionConfigEntry
            = [](OrtSessionOptions*, const char* key, const char* value) noexcept -> OrtStatus* {
            recorder.configEntries[key] = value;
            return nullptr;
        };
        // Also stops here, which lets a provider be appended that the real runtime was not built
        // with. The options of all providers share one map.
        patched.SessionOptionsAppendExecutionProvider
            = [](OrtSessionOptions*, const char* name, const char* const* keys, const char* const* values,
                  size_t count) noexcept -> OrtStatus* {
            recorder.appendedProviders.push_back(name);
            for (size_t i = 0; i < count; ++i)
                recorder.providerOptions[keys[i]] = values[i];
            return nullptr;
        };
        // From here on the calls are recorded and then forwarded, so the real session options do
        // change and the real status comes back.
        patched.SetIntraOpNumThreads = [](OrtSessionOptions* options, int threads) noexcept -> OrtStatus* {
            recorder.intraOpThreads.push_back(threads);
            return realBase->GetApi(16)->SetIntraOpNumThreads(options, threads);
        };
        patched.SetInterOpNumThreads = [](OrtSessionOptions* options, int threads) noexcept -> OrtStatus* {
            recorder.interOpThreads.push_back(threads);
            return realBase->GetApi(16)->SetInterOpNumThreads(options, threads);
        };
        patched.EnableMemPattern = [](OrtSessionOptions* options) noexcept -> OrtStatus* {
            ++recorder.memPatternEnabled;
            return realBase->GetApi(16)->EnableMemPattern(options);
        };
        patched.DisableMemPattern = [](OrtSessionOptions* options) noexcept -> OrtStatus* {
            ++recorder.memPatternDisabled;
            return realBase->GetApi(16)->DisableMemPattern(options);
        };
        patched.SetSessionExecutionMode = [](OrtSessionOptions* options, ExecutionMode mode) noexcept -> OrtStatus* {
            recorder.executionModes.push_back(mode);
            return realBase->GetApi(16)->SetSessionExecutionMode(options, mode);
        };
        patched.CreateSessionOptions = [](OrtSessionOptions** options) noexcept -> OrtStatus* {
            ++recorder.sessionOptionsCreated;
            return realBase->GetApi(16)->CreateSessionOptions(options);
        };
        fakeBase = makeBase();
        OrtUtils::setApiBaseForTesting(&fakeBase);
    }
};
// Registered during static initialisation, so SetUp runs before the first test. GoogleTest owns
// and deletes the environment. Being inline, the variable registers it once even when several
// sources include this header.
inline const auto* const environment = ::testing::AddGlobalTestEnvironment(new PatchedRuntime);

} // namespace patched_ort
