// The process-wide OpenCL side of the background blur: the mask-weighted tent
// blur kernel, compiled once from the sources under ":/opencl_kernels", run
// in two passes (vertical, then horizontal) through OpenCV's OpenCL layer.
// Where OpenCL or the kernel is missing, callers blur on the processor.
#pragma once

#include <QString>
#include <mutex>
#include <opencv2/core/mat.hpp>
#include <opencv2/core/ocl.hpp>

class OpencvOclProcessing {
public:
    static OpencvOclProcessing& instance();

    ~OpencvOclProcessing();
    OpencvOclProcessing(const OpencvOclProcessing&) = delete;
    OpencvOclProcessing& operator=(const OpencvOclProcessing&) = delete;

    // True when the kernel was built.
    bool isReady();
    // True when OpenCL is installed and OpenCV found a device it uses.
    static bool deviceAvailable();

    // Blurs |image| (CV_8UC3) into |output| with neighbour weights scaled
    // down by |mask| (CV_8UC1, 255 = person, same size). True when both
    // passes ran and |output| holds the blurred picture.
    bool applySepAlphaWeightedBlur(
        const cv::UMat& image, const cv::UMat& mask, cv::UMat& output, int radius, float intensity);

    // The folder the kernel sources are read from, for a test that builds
    // the process's instance from other sources; set before instance().
    static void setKernelFolderForTesting(const QString& folder);

private:
    OpencvOclProcessing();
    void createKernel();
    bool runPass(const cv::UMat& source, const cv::UMat& mask, cv::UMat& destination, uint8_t direction, int radius,
        float intensity);

    std::mutex m_lock;
    cv::ocl::Kernel m_blurKernel;
};
