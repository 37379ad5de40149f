/*
 * Builds the blur kernel in the constructor and runs it on request. applySepAlphaWeightedBlur
 * checks its input, brings the pictures into the memory layout the kernel needs, and calls runPass
 * twice with an intermediate picture between the passes. A false result tells the caller that no
 * blurred picture was made. m_lock guards m_blurKernel, whose arguments are state shared by the
 * calls; it is held for one pass at a time, so passes of different callers may interleave.
 */
#include "video/filter/opencv_ocl_processing.h"

#include "flog.h"
#include "video/filter/ocl_code_loader.h"
#include "video/filter/opencv_utils.h"

#include <opencv2/imgproc.hpp>

namespace {

const char* const kernelFile = "masked_1d_blur.cl";
const char* const kernelName = "masked1DBlur";

// createKernel reads this path while the instance is constructed, so a change after that has no
// effect on the kernel.
QString& kernelFolder()
{
    static QString folder = QStringLiteral(":/opencl_kernels");
    return folder;
}

} // namespace

void OpencvOclProcessing::setKernelFolderForTesting(const QString& folder) { kernelFolder() = folder; }

OpencvOclProcessing& OpencvOclProcessing::instance()
{
    // Function-local static: built once under the language's guard, destroyed
    // at exit.
    static OpencvOclProcessing processing;
    return processing;
}

OpencvOclProcessing::OpencvOclProcessing()
{
    // Asking OpenCV to use OpenCL does not ensure that it will; createKernel checks
    // deviceAvailable() again after this request.
    if (cv::ocl::haveOpenCL()) {
        cv::ocl::setUseOpenCL(true);
        createKernel();
    }
}

bool OpencvOclProcessing::deviceAvailable()
{
    // A driver may be installed without a device OpenCV would choose (by
    // default it takes graphics processors only): then OpenCV does not use
    // OpenCL at all, and neither does the blur.
    return cv::ocl::haveOpenCL() && cv::ocl::useOpenCL();
}

OpencvOclProcessing::~OpencvOclProcessing()
{
    // Waits for queued OpenCL work before the kernel member is released.
    if (cv::ocl::haveOpenCL()) {
        std::lock_guard lock(m_lock);
        cv::ocl::finish();
    }
}

void OpencvOclProcessing::createKernel()
{
    if (!deviceAvailable())
        return;
    OclCodeLoader loader(kernelFolder());
    std::lock_guard lock(m_lock);

    const std::optional<QString> code = loader.loadCodeFromFile(QString::fromLatin1(kernelFile));
    if (!code) {
        FLOG_CRITICAL << "Failed to load OpenCL kernel code" << flog::makeField("obj", &loader)
                      << flog::makeField("fileName", kernelFile);
        return;
    }
    const cv::ocl::ProgramSource source("", kernelName, code->toStdString(), "");
    cv::String errorMessage;
    const cv::ocl::Program program(source, "", errorMessage);
    // An error message is enough to refuse the program, even when OpenCV returned a program handle
    // with it.
    if (!program.ptr() || !errorMessage.empty()) {
        FLOG_CRITICAL << "Can't compile OpenCL program:" << flog::makeField("obj", &loader)
                      << flog::makeField("fileName", kernelFile) << flog::makeField("functionName", kernelName)
                      << flog::makeField("errorMsg", errorMessage);
        return;
    }
    cv::ocl::Kernel kernel(kernelName, program);
    if (kernel.empty()) {
        FLOG_CRITICAL << "Can't create OpenCL kernel:" << flog::makeField("obj", &loader)
                      << flog::makeField("fileName", kernelFile) << flog::makeField("functionName", kernelName);
        return;
    }
    // Stored as the last step: each early return above leaves m_blurKernel empty, which is what
    // isReady() reports as not built.
    m_blurKernel = kernel;
}

bool OpencvOclProcessing::isReady()
{
    std::lock_guard lock(m_lock);
    return !m_blurKernel.empty();
}

bool OpencvOclProcessing::applySepAlphaWeightedBlur(
    const cv::UMat& image, const cv::UMat& mask, cv::UMat& output, int radius, float intensity)
{
    // isReady() takes m_lock and releases it before runPass takes it again. The mutex is not
    // recursive, so this function must not hold it around either call.
    if (!deviceAvailable() || !isReady())
        return false;
    if (image.type() != CV_8UC3) {
        FLOG_CRITICAL << "Unexpected cv::Mat type" << flog::makeField("obj", this) << flog::makeField("name", "image")
                      << flog::makeField("expected", "CV_8UC3")
                      << flog::makeField("actual", cvTypeToString(image.type()));
        return false;
    }
    if (mask.type() != CV_8UC1) {
        FLOG_CRITICAL << "Unexpected cv::Mat type" << flog::makeField("obj", this) << flog::makeField("name", "mask")
                      << flog::makeField("expected", "CV_8UC1")
                      << flog::makeField("actual", cvTypeToString(mask.type()));
        return false;
    }
    if (image.size() != mask.size()) {
        FLOG_CRITICAL << "Unexpected cv::Mat size mismatch" << flog::makeField("obj", this)
                      << flog::makeField("mat1", "image") << flog::makeField("mat2", "mask")
                      << flog::makeField("size1", sizeText(image.cols, image.rows))
                      << flog::makeField("size2", sizeText(mask.cols, mask.rows));
        return false;
    }
    // Two empty pictures of the right types pass the size check above, so they are turned away
    // here.
    if (image.empty())
        return false;

    if (output.empty())
        output.create(image.size(), image.type());
    else if (output.size() != image.size())
        cv::resize(output, output, image.size(), 0, 0, cv::INTER_LINEAR);

    // The kernel gets bare pointers with a width and height but no row step, so rows must follow
    // each other without gaps: a 640-pixel BGR row has to take exactly 1920 bytes. A picture with
    // gaps is cloned into packed memory. For |output| this means a new buffer, so the result must
    // be read through |output| and not through another header on the old one.
    const cv::UMat source = image.isContinuous() ? image : image.clone();
    const cv::UMat weights = mask.isContinuous() ? mask : mask.clone();
    if (!output.isContinuous())
        output = output.clone();

    // The second pass needs the finished result of the first as its input, so the two passes
    // cannot share one buffer.
    cv::UMat intermediate(image.size(), image.type());
    if (!runPass(source, weights, intermediate, 1, radius, intensity))
        return false;
    return runPass(intermediate, weights, output, 0, radius, intensity);
}

bool OpencvOclProcessing::runPass(
    const cv::UMat& source, const cv::UMat& mask, cv::UMat& destination, uint8_t direction, int radius, float intensity)
{
    // Setting the arguments and running form one step under the lock; otherwise another caller
    // could replace a buffer in between.
    std::lock_guard lock(m_lock);
    m_blurKernel.set(0, cv::ocl::KernelArg::PtrReadOnly(source));
    m_blurKernel.set(1, cv::ocl::KernelArg::PtrReadOnly(mask));
    m_blurKernel.set(2, cv::ocl::KernelArg::PtrWriteOnly(destination));
    // Each value is passed with the size of its C++ type, one byte for direction and four for
    // radius and intensity. Order and types must match the kernel's parameter list.
    m_blurKernel.set(3, direction);
    m_blurKernel.set(4, radius);
    m_blurKernel.set(5, intensity);
    m_blurKernel.set(6, source.cols);
    m_blurKernel.set(7, source.rows);
    // One work item per pixel, so 640x360 starts 230400. The final true makes run() wait for
    // completion, so the buffers are finished with when this returns.
    size_t global[2] = { static_cast<size_t>(source.cols), static_cast<size_t>(source.rows) };
    if (!m_blurKernel.run(2, global, nullptr, true)) {
        FLOG_CRITICAL << "Failed to run _blurKernel, direction =" << int(direction) << flog::makeField("obj", this);
        return false;
    }
    return true;
}
