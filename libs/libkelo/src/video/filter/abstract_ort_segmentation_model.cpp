/*
 * Loads a segmentation model into an ONNX Runtime session and runs pictures through it. The
 * constructor checks the model's node counts, element types and shapes, then makes one float
 * buffer per node and a tensor laid over it. segment() relies on that sharing: the subclass steps
 * fill the input buffers and read the output buffers, and runSession() only passes the tensors
 * along. Names, shapes, buffers and tensors are kept in node order, so that equal indexes belong
 * together.
 */
#include "video/filter/abstract_ort_segmentation_model.h"

#include "flog.h"
#include "video/filter/ort_utils.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace {

// The runtime's API table of the one OrtUtils of the process. This file belongs to the
// background filter library, which a client with the core library linked in statically opens
// at run time: the C++ wrapper's ortApi() would read this library's own copy of the
// wrapper's table, which is never installed, so nothing here calls it.
const OrtApi& ortApi() { return *OrtUtils::instance().api(); }

// Returned by reference so that setModelFolder() can assign to the one stored path; the leading
// colon makes the default a Qt resource path.
QString& folder()
{
    static QString path = QStringLiteral(":/ml_models");
    return path;
}

// The allocator belongs to the runtime, so callers must not release it.
OrtAllocator* defaultAllocator()
{
    OrtAllocator* allocator = nullptr;
    OrtUtils::instance().check(ortApi().GetAllocatorWithDefaultOptions(&allocator));
    return allocator;
}

// The element count of |shape| with every dimension below 2 counted as 1;
// refused when it does not fit a 32-bit integer.
int32_t elementCount(const std::vector<int64_t>& shape)
{
    int64_t count = 1;
    for (const int64_t dimension : shape) {
        if (dimension < 2)
            continue;
        // Dividing the limit first keeps the product from overflowing: for 65536 by 65536, the
        // second dimension exceeds 2147483647 / 65536 = 32767 and is refused.
        if (dimension > std::numeric_limits<int32_t>::max() / count)
            throw std::runtime_error("Model tensor has too many elements");
        count *= dimension;
    }
    return static_cast<int32_t>(count);
}

struct TensorInfo {
    ONNXTensorElementDataType type = ONNX_TENSOR_ELEMENT_DATA_TYPE_UNDEFINED;
    std::vector<int64_t> shape;
};

// Takes ownership of the type info and releases it on every way out. The tensor description points
// into it, so the release must follow the last read.
TensorInfo tensorInfo(OrtTypeInfo* typeInfo)
{
    const OrtApi& api = ortApi();
    const OrtUtils& utils = OrtUtils::instance();
    TensorInfo info;
    const OrtTensorTypeAndShapeInfo* tensor = nullptr;
    OrtStatus* status = api.CastTypeInfoToTensorInfo(typeInfo, &tensor);
    // The release comes before check(), which throws on a failed status. A cast that succeeds
    // without yielding a tensor reaches the throw below.
    if (status || !tensor) {
        api.ReleaseTypeInfo(typeInfo);
        utils.check(status);
        throw std::runtime_error("Model has a node that is not a tensor");
    }
    size_t count = 0;
    try {
        utils.check(api.GetTensorElementType(tensor, &info.type));
        utils.check(api.GetDimensionsCount(tensor, &count));
        info.shape.resize(count);
        utils.check(api.GetDimensions(tensor, info.shape.data(), count));
    } catch (...) {
        api.ReleaseTypeInfo(typeInfo);
        throw;
    }
    api.ReleaseTypeInfo(typeInfo);
    return info;
}

} // namespace

QString AbstractORTSegmentationModel::modelFolder() { return folder(); }

void AbstractORTSegmentationModel::setModelFolder(const QString& path) { folder() = path; }

void AbstractORTSegmentationModel::SessionDeleter::operator()(OrtSession* session) const
{
    ortApi().ReleaseSession(session);
}

void AbstractORTSegmentationModel::NameDeleter::operator()(char* name) const
{
    // Freed through the allocator that made it; a failure here has no one to tell.
    const OrtApi& api = ortApi();
    OrtAllocator* allocator = nullptr;
    // Statuses are released by hand instead of going through check(), because an exception leaving
    // a deleter during destruction would end the program.
    if (OrtStatus* status = api.GetAllocatorWithDefaultOptions(&allocator)) {
        api.ReleaseStatus(status);
        return;
    }
    if (OrtStatus* status = api.AllocatorFree(allocator, name))
        api.ReleaseStatus(status);
}

void AbstractORTSegmentationModel::ValueDeleter::operator()(OrtValue* value) const
{
    ortApi().ReleaseValue(value);
}

// Leaves either a model ready for segment() or an exception. Each handle goes to an owner right
// after it is obtained, so a throw in a later step still releases the session, names and tensors
// made before it.
AbstractORTSegmentationModel::AbstractORTSegmentationModel(std::string modelPath, int expectedInputCount,
    int expectedOutputCount, int heightAxis, int widthAxis, int channelAxis, bool preferHWExecution)
    : m_modelPath(std::move(modelPath))
    , m_preferHWExecution(preferHWExecution)
    , m_expectedInputCount(expectedInputCount)
    , m_expectedOutputCount(expectedOutputCount)
    , m_heightAxis(heightAxis)
    , m_widthAxis(widthAxis)
    , m_channelAxis(channelAxis)
{
    OrtUtils& utils = OrtUtils::instance();
    m_session.reset(utils.createOrtSession(m_modelPath, m_preferHWExecution));
    if (!m_session)
        throw std::runtime_error("Failed to create Ort session");
    const OrtApi& api = ortApi();

    OrtMemoryInfo* rawMemoryInfo = nullptr;
    utils.check(api.CreateCpuMemoryInfo(OrtDeviceAllocator, OrtMemTypeDefault, &rawMemoryInfo));
    const auto releaseMemoryInfo = [&api](OrtMemoryInfo* info) { api.ReleaseMemoryInfo(info); };
    const std::unique_ptr<OrtMemoryInfo, decltype(releaseMemoryInfo)> memoryInfo(rawMemoryInfo, releaseMemoryInfo);

    size_t inputCount = 0;
    size_t outputCount = 0;
    utils.check(api.SessionGetInputCount(m_session.get(), &inputCount));
    utils.check(api.SessionGetOutputCount(m_session.get(), &outputCount));
    // runSession() passes names and tensors as parallel arrays, and the subclass works with the
    // buffers by position, so a different node count is refused here.
    if (inputCount != static_cast<size_t>(m_expectedInputCount)
        || outputCount != static_cast<size_t>(m_expectedOutputCount)) {
        std::ostringstream message;
        message << "[!] Expected a model with " << m_expectedInputCount << " input nodes and " << m_expectedOutputCount
                << " output nodes! Got " << inputCount << " inputs and " << outputCount << " outputs.";
        FLOG_CRITICAL << message.str() << flog::makeField("obj", static_cast<const void*>(this));
        throw std::runtime_error("Model has unexpected node count");
    }

    OrtAllocator* allocator = defaultAllocator();
    for (size_t i = 0; i < inputCount; ++i) {
        char* name = nullptr;
        utils.check(api.SessionGetInputName(m_session.get(), i, allocator, &name));
        // The holder owns the string and frees it through NameDeleter; the plain pointer beside it
        // exists because the runtime takes an array of C strings.
        m_inputNameHolders.emplace_back(name);
        m_inputNames.push_back(name);
    }
    for (size_t i = 0; i < outputCount; ++i) {
        char* name = nullptr;
        utils.check(api.SessionGetOutputName(m_session.get(), i, allocator, &name));
        m_outputNameHolders.emplace_back(name);
        m_outputNames.push_back(name);
    }

    // Every shape is checked before any buffer is made.
    const auto checkedShape = [this](const TensorInfo& info) {
        // The buffers are vectors of float, so no other element type could be laid over them.
        if (info.type != ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT)
            throw std::runtime_error("Model has unexpected element type");
        // The highest axis index sets the least rank: axes 1, 2 and 3 need four dimensions, so a
        // shape with three is refused.
        const int needed = std::max({ m_heightAxis, m_widthAxis, m_channelAxis }) + 1;
        if (info.shape.size() < static_cast<size_t>(needed))
            throw std::runtime_error("Model has unexpected dimension count");
        std::vector<int64_t> shape;
        // The runtime reports a dynamic dimension as -1, which becomes 1 here: {-1, 144, 256, 3}
        // turns into {1, 144, 256, 3}, or 110592 elements.
        for (const int64_t dimension : info.shape)
            shape.push_back(std::abs(dimension));
        // Called only for its exception on an oversized shape; the count itself is taken again
        // when the buffer is made.
        elementCount(shape);
        return shape;
    };
    for (size_t i = 0; i < inputCount; ++i) {
        OrtTypeInfo* typeInfo = nullptr;
        utils.check(api.SessionGetInputTypeInfo(m_session.get(), i, &typeInfo));
        const TensorInfo info = tensorInfo(typeInfo);
        // The size test guards the index; a shape too short for it is left for checkedShape() to
        // refuse. The raw value is compared, so a dynamic channel dimension fails as well. Outputs
        // have no such channel check.
        if (info.shape.size() > static_cast<size_t>(m_channelAxis) && info.shape[m_channelAxis] != 3) {
            FLOG_CRITICAL << "[!] Expected a model with " << 3 << " channels (RGB/BGR)! Got "
                          << info.shape[m_channelAxis] << " channels."
                          << flog::makeField("obj", static_cast<const void*>(this));
            throw std::runtime_error("Model has unexpected channel count");
        }
        m_inputShapes.push_back(checkedShape(info));
    }
    for (size_t i = 0; i < outputCount; ++i) {
        OrtTypeInfo* typeInfo = nullptr;
        utils.check(api.SessionGetOutputTypeInfo(m_session.get(), i, &typeInfo));
        m_outputShapes.push_back(checkedShape(tensorInfo(typeInfo)));
    }

    const auto prepare = [&](const std::vector<std::vector<int64_t>>& shapes, Buffers& buffers,
                             std::vector<std::unique_ptr<OrtValue, ValueDeleter>>& tensors) {
        for (const auto& shape : shapes) {
            buffers.emplace_back(static_cast<size_t>(elementCount(shape)), 0.0f);
            std::vector<float>& buffer = buffers.back();
            OrtValue* value = nullptr;
            // The tensor does not copy the data but points at the vector's storage, so a buffer
            // must not be resized or replaced while its tensor lives. Growing the outer container
            // does no harm, since a moved vector keeps its storage.
            utils.check(
                api.CreateTensorWithDataAsOrtValue(memoryInfo.get(), buffer.data(), buffer.size() * sizeof(float),
                    shape.data(), shape.size(), ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT, &value));
            tensors.emplace_back(value);
        }
    };
    prepare(m_inputShapes, m_inputBuffers, m_inputTensors);
    prepare(m_outputShapes, m_outputBuffers, m_outputTensors);
}

AbstractORTSegmentationModel::~AbstractORTSegmentationModel() = default;

void AbstractORTSegmentationModel::logCreationFailure(const std::runtime_error& error)
{
    FLOG_CRITICAL << "Failed to create concrete version of AbstractORTSegmentationModel: " << error.what();
}

// Works on buffers kept in the object, so calls on one model must not overlap. An exception from
// any step leaves the later ones undone, and the output buffers may then still hold an earlier
// result.
void AbstractORTSegmentationModel::segment(const cv::Mat& picture, cv::Mat& mask)
{
    preprocess(picture, m_preprocessed);
    writeInput(m_preprocessed, m_inputBuffers);
    runSession();
    postprocess(m_outputBuffers, mask);
}

void AbstractORTSegmentationModel::runSession()
{
    std::vector<const OrtValue*> inputs;
    for (const auto& tensor : m_inputTensors)
        inputs.push_back(tensor.get());
    std::vector<OrtValue*> outputs;
    for (const auto& tensor : m_outputTensors)
        outputs.push_back(tensor.get());
    // Because the output values already exist, the runtime writes into them, and so into
    // m_outputBuffers, instead of allocating new ones. Null run options select the defaults. A
    // failed run throws from check(), before postprocess() can read the buffers.
    OrtUtils::instance().check(ortApi().Run(m_session.get(), nullptr, m_inputNames.data(), inputs.data(),
        inputs.size(), m_outputNames.data(), outputs.size(), outputs.data()));
}
