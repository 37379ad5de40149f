// A person-segmentation model run through ONNX Runtime: one camera picture in,
// an 8-bit mask at the model's resolution out (255 where the model sees the
// person). The session, node names, shapes, buffers and the tensors over them
// are made once in the constructor; a run only fills the input buffer and
// reads the output buffer.
//
// Models are refused before any buffer is made when they do not fit: one
// input and one output, float tensors of at least four dimensions, three
// input channels, and element counts that fit 32 bits.
#pragma once

#include "video/filter/ort_api.h"

#include <QString>
#include <memory>
#include <opencv2/core/mat.hpp>
#include <stdexcept>
#include <string>
#include <vector>

class AbstractORTSegmentationModel {
public:
    using Buffers = std::vector<std::vector<float>>;

    virtual ~AbstractORTSegmentationModel();
    AbstractORTSegmentationModel(const AbstractORTSegmentationModel&) = delete;
    AbstractORTSegmentationModel& operator=(const AbstractORTSegmentationModel&) = delete;

    // Constructs |Model|; a refused model (std::runtime_error) is logged and
    // gives null. Ort::Exception (a corrupt model, a runtime failure) passes.
    template <class Model> static std::unique_ptr<AbstractORTSegmentationModel> tryCreateNew(bool preferHWExecution)
    {
        try {
            return std::make_unique<Model>(preferHWExecution);
        } catch (const std::runtime_error& e) {
            logCreationFailure(e);
            return nullptr;
        }
    }

    // One inference: |picture| is 8-bit BGR, or BGRA whose alpha is ignored,
    // any size; |mask| becomes an 8-bit single-channel matrix of the model's
    // output size.
    void segment(const cv::Mat& picture, cv::Mat& mask);
    // Runs the session once more on the input the last segment() wrote,
    // without preparing or reading anything: the inference alone.
    void runPreparedInput() { runSession(); }

    // The folder the concrete models load their files from (":/ml_models").
    static QString modelFolder();
    static void setModelFolder(const QString& folder);

    const std::vector<std::vector<int64_t>>& inputShapes() const { return m_inputShapes; }
    const std::vector<std::vector<int64_t>>& outputShapes() const { return m_outputShapes; }
    const std::vector<const char*>& inputNames() const { return m_inputNames; }
    const std::vector<const char*>& outputNames() const { return m_outputNames; }

protected:
    AbstractORTSegmentationModel(std::string modelPath, int expectedInputCount, int expectedOutputCount, int heightAxis,
        int widthAxis, int channelAxis, bool preferHWExecution);

    virtual void preprocess(const cv::Mat& picture, cv::Mat& preprocessed) = 0;
    virtual void writeInput(const cv::Mat& preprocessed, Buffers& inputBuffers) = 0;
    virtual void outputAsMat(Buffers& outputBuffers, cv::Mat& out, int index) = 0;
    virtual void postprocess(Buffers& outputBuffers, cv::Mat& mask) = 0;

    static void logCreationFailure(const std::runtime_error& error);

    std::string m_modelPath;
    bool m_preferHWExecution;
    cv::Mat m_preprocessed;
    int m_expectedInputCount;
    int m_expectedOutputCount;
    int m_heightAxis;
    int m_widthAxis;
    int m_channelAxis;

    struct SessionDeleter {
        void operator()(OrtSession* session) const;
    };
    struct NameDeleter {
        void operator()(char* name) const;
    };
    struct ValueDeleter {
        void operator()(OrtValue* value) const;
    };

    std::unique_ptr<OrtSession, SessionDeleter> m_session;
    std::vector<std::unique_ptr<char, NameDeleter>> m_inputNameHolders;
    std::vector<std::unique_ptr<char, NameDeleter>> m_outputNameHolders;
    std::vector<const char*> m_inputNames;
    std::vector<const char*> m_outputNames;
    std::vector<std::vector<int64_t>> m_inputShapes;
    std::vector<std::vector<int64_t>> m_outputShapes;
    Buffers m_outputBuffers;
    Buffers m_inputBuffers;
    std::vector<std::unique_ptr<OrtValue, ValueDeleter>> m_inputTensors;
    std::vector<std::unique_ptr<OrtValue, ValueDeleter>> m_outputTensors;

private:
    void runSession();
};
