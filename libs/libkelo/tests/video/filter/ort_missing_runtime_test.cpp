// A client without the runtime: the filter is off, with one ERRO, and nothing
// that asks for the runtime crashes.
#include "log_capture.h"
#include "video/filter/abstract_ort_segmentation_model.h"
#include "video/filter/mediapipe_segmentation_model.h"
#include "video/filter/ml_processing_info.h"
#include "video/filter/ort_library.h"
#include "video/filter/ort_utils.h"
#include "video/filter/selfie_segmentation_model.h"

#include <gtest/gtest.h>

namespace {

const char* const missingPath = "/nonexistent/corvane/libonnxruntime.so.1";
// Before anything in the program can load the runtime.
const bool pathSet = (OrtLibrary::setPathForTesting(QString::fromLatin1(missingPath)), true);

} // namespace

TEST(OrtMissingRuntime, FilterIsOffWithOneError)
{
    // Reading pathSet relies on its initializer, which sets the path, so the path is in place
    // before instance() is first asked for below.
    ASSERT_TRUE(pathSet);
    // The capture has to exist before instance(), or an error logged while the instance is built
    // would be missed.
    LogCapture capture;
    OrtUtils& utils = OrtUtils::instance();
    EXPECT_FALSE(utils.available());
    EXPECT_TRUE(utils.availableExecutionProviders().isEmpty());
    // The missing runtime is reported as a null session, not as an exception, so callers have to
    // check the pointer.
    EXPECT_EQ(utils.createOrtSession(":/ml_models/mediapipe.onnx", true), nullptr);
    EXPECT_FALSE(MLProcessingInfo::instance()->hardwareAccelerationAvailable());
    EXPECT_EQ(AbstractORTSegmentationModel::tryCreateNew<MediapipeSegmentationModel>(true), nullptr);
    EXPECT_EQ(AbstractORTSegmentationModel::tryCreateNew<SelfieSegmentationModel>(false), nullptr);
    // The same object comes back after all these requests.
    EXPECT_EQ(&OrtUtils::instance(), &utils);

    const auto errors = capture.withMessage("ONNX Runtime not available, background filter off");
    ASSERT_EQ(errors.size(), 1u) << describe(capture.records());
    EXPECT_EQ(errors[0].level, flog::ERRO);
    EXPECT_EQ(errors[0].field("path"), missingPath);
    EXPECT_NE(errors[0].field("error").find("No such file or directory"), std::string::npos)
        << errors[0].field("error");
    // Counts by level as well as by text, so a second error with different wording, for example
    // from a model that could not be created, also fails the test.
    size_t errorRecords = 0;
    for (const auto& record : capture.records())
        errorRecords += record.level == flog::ERRO ? 1 : 0;
    EXPECT_EQ(errorRecords, 1u);
}
