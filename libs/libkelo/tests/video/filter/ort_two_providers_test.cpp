// A runtime listing exactly two providers offers no hardware acceleration.
#include "log_capture.h"
#include "patched_ort_runtime.h"
#include "video/filter/ml_processing_info.h"

#include <gtest/gtest.h>

TEST(OrtTwoProviders, NoHardwareAcceleration)
{
    // Has to be set before the process-wide instance first asks for its providers, since it keeps
    // that list. Two providers are not enough; the answer is yes only from three on.
    patched_ort::recorder.providers = { "XnnpackExecutionProvider", "CPUExecutionProvider" };
    LogCapture capture;
    EXPECT_FALSE(MLProcessingInfo::instance()->hardwareAccelerationAvailable());
    EXPECT_TRUE(capture.contains(
        flog::DEBU, "Available ORT execution providers:[XnnpackExecutionProvider,CPUExecutionProvider]"))
        << describe(capture.records());
}
