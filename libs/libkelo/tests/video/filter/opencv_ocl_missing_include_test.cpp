// A kernel source whose include is missing leaves the OpenCL blur off for the
// whole process (its own program: the holder is built once per process).
#include "log_capture.h"
#include "video/filter/opencv_ocl_processing.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <opencv2/core/ocl.hpp>

TEST(OclMissingInclude, LeavesTheOpenCLPathOff)
{
    if (!OpencvOclProcessing::deviceAvailable())
        GTEST_SKIP() << "no OpenCL device";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("masked_1d_blur.cl"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#include \"utils_missing.cl\"\n__kernel void masked1DBlur() {}\n");
    file.close();

    LogCapture log;
    OpencvOclProcessing::setKernelFolderForTesting(dir.path());
    EXPECT_FALSE(OpencvOclProcessing::instance().isReady());
    const auto unresolved = log.withMessage("Failed to resolve includes in OpenCL source file");
    ASSERT_EQ(unresolved.size(), 1u) << describe(log.records());
    EXPECT_EQ(unresolved[0].field("unresolvedIncludes"), "[utils_missing.cl]");
    const auto noCode = log.withMessage("Failed to load OpenCL kernel code");
    ASSERT_EQ(noCode.size(), 1u);
    EXPECT_EQ(noCode[0].level, flog::CRIT);
    EXPECT_EQ(noCode[0].field("fileName"), "masked_1d_blur.cl");

    cv::UMat output;
    const cv::Mat image(8, 8, CV_8UC3, cv::Scalar(1, 2, 3));
    const cv::Mat mask(8, 8, CV_8UC1, cv::Scalar(0));
    EXPECT_FALSE(OpencvOclProcessing::instance().applySepAlphaWeightedBlur(
        image.getUMat(cv::ACCESS_READ), mask.getUMat(cv::ACCESS_READ), output, 3, 1.0f));
    // Built once: the process keeps the path off.
    OpencvOclProcessing::setKernelFolderForTesting(":/opencl_kernels");
    EXPECT_FALSE(OpencvOclProcessing::instance().isReady());
}
