// A segmentation run that fails inside the inference runtime: the runtime's
// table with Run replaced (the process-wide instance of this program runs on
// it), so the failure comes through the real binding as it would in use.
#include "filter_test_frames.h"
#include "log_capture.h"
#include "patched_ort_runtime.h"
#include "video/filter/ml_background_filter.h"

#include <atomic>
#include <gtest/gtest.h>

namespace {

// Read by the replacement Run at each call. Atomic, so a run on another thread may look at it
// while the test switches it.
std::atomic<bool> failRun { false };
// The runtime's own Run, kept for passing calls on. Null means the table has not been patched yet.
decltype(OrtApi::Run) realRun = nullptr;

class FailingRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        AbstractORTSegmentationModel::setModelFolder(":/test_models");
        // Patches once per process. A second pass would store the replacement as realRun, which
        // would then call itself without end.
        if (!realRun) {
            realRun = patched_ort::patched.Run;
            // The lambda captures nothing, as only then does it convert to the plain function
            // pointer in the table; its state therefore sits in the two globals above.
            patched_ort::patched.Run
                = [](OrtSession* session, const OrtRunOptions* options, const char* const* inputNames,
                      const OrtValue* const* inputs, size_t inputCount, const char* const* outputNames,
                      size_t outputCount, OrtValue** outputs) noexcept -> OrtStatus* {
                if (failRun)
                    return patched_ort::realBase->GetApi(16)->CreateStatus(ORT_RUNTIME_EXCEPTION, "device lost");
                return realRun(session, options, inputNames, inputs, inputCount, outputNames, outputCount, outputs);
            };
        }
    }
    void TearDown() override
    {
        // The patched table outlives the test, so the flag must not stay set.
        failRun = false;
        AbstractORTSegmentationModel::setModelFolder(":/ml_models");
    }
};

} // namespace

TEST_F(FailingRun, FramesPassOnAndTheVideoGoesOn)
{
    for (bool async : { false, true }) {
        SCOPED_TRACE(async ? "asynchronous blur" : "synchronous blur");
        MLBackgroundFilter filter;
        auto now = MLBackgroundFilter::Clock::now();
        // The clock stands still, so the three failures below fall within one reporting interval
        // and give one record.
        filter.setClockForTesting([&now] { return now; });
        MLBackgroundFilterSettings::Config config = filter_test::blurPreset(30);
        config.asyncBackgroundProcessing = async;
        // 0 turns off the similar-picture check, so no frame skips Run.
        config.imageSimilarityThreshold = 0;
        filter.setConfig(config);
        ASSERT_NE(filter.segmentationModel(), nullptr);

        // A good frame first: the asynchronous blur only starts from the second frame, so the
        // failures meet it running.
        EXPECT_EQ(filter.processFrame(filter_test::frame(0), {}).pixelFormat(), QVideoFrameFormat::Format_BGRA8888);

        LogCapture log;
        failRun = true;
        for (int i = 1; i < 4; ++i) {
            const QVideoFrame input = filter_test::frame(i);
            // Comparing frames asks whether both are the same frame, not whether their pixels
            // match.
            EXPECT_TRUE(filter.processFrame(input, {}) == input);
        }
        failRun = false;
        const auto records = log.records();
        ASSERT_EQ(records.size(), 1u) << describe(records);
        EXPECT_EQ(records[0].level, flog::ERRO);
        EXPECT_NE(records[0].message.find("device lost"), std::string::npos) << records[0].message;

        const QVideoFrame input = filter_test::frame(5);
        const QVideoFrame output = filter.processFrame(input, {});
        EXPECT_FALSE(output == input);
        EXPECT_EQ(output.size(), input.size());
    }
}
