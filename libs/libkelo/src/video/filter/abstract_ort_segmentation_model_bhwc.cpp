#include "video/filter/abstract_ort_segmentation_model_bhwc.h"

#include <opencv2/imgproc.hpp>

void AbstractORTSegmentationModelBHWC::preprocess(const cv::Mat& picture, cv::Mat& preprocessed)
{
    const std::vector<int64_t>& shape = m_inputShapes.front();
    const cv::Size size(static_cast<int>(shape[m_widthAxis]), static_cast<int>(shape[m_heightAxis]));
    // A BGRA picture is shrunk first and loses its alpha channel at the
    // model's size: the same values as converting it at full size.
    cv::resize(picture, m_resized, size, 0, 0, cv::INTER_LINEAR);
    if (m_resized.channels() == 4)
        cv::cvtColor(m_resized, m_resizedBgr, cv::COLOR_BGRA2BGR);
    const cv::Mat& bgr = m_resized.channels() == 4 ? m_resizedBgr : m_resized;
    // Converted straight into the runtime's input buffer where it fits:
    // writeInput then has nothing left to copy.
    std::vector<float>& input = m_inputBuffers.front();
    if (input.size() == size_t(size.area()) * 3)
        preprocessed = cv::Mat(size, CV_32FC3, input.data());
    bgr.convertTo(preprocessed, CV_32FC3, 1.0 / 255.0);
}

void AbstractORTSegmentationModelBHWC::writeInput(const cv::Mat& preprocessed, Buffers& inputBuffers)
{
    const std::vector<int64_t>& shape = m_inputShapes.front();
    cv::Mat input(static_cast<int>(shape[m_heightAxis]), static_cast<int>(shape[m_widthAxis]), preprocessed.type(),
        inputBuffers.front().data());
    if (preprocessed.data != input.data)
        preprocessed.copyTo(input);
}

void AbstractORTSegmentationModelBHWC::outputAsMat(Buffers& outputBuffers, cv::Mat& out, int index)
{
    const std::vector<int64_t>& first = m_outputShapes.front();
    const int channels = static_cast<int>(m_outputShapes[index][m_channelAxis]);
    out = cv::Mat(static_cast<int>(first[m_heightAxis]), static_cast<int>(first[m_widthAxis]), CV_32FC(channels),
        outputBuffers[index].data());
}
