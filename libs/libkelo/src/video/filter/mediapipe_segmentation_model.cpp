#include "video/filter/mediapipe_segmentation_model.h"

#include <opencv2/core.hpp>
#include <stdexcept>

const char* const MediapipeSegmentationModel::fileName = "mediapipe.onnx";

MediapipeSegmentationModel::MediapipeSegmentationModel(bool preferHWExecution)
    : AbstractORTSegmentationModelBHWC(
        (modelFolder() + '/' + QLatin1String(fileName)).toStdString(), 1, 1, 1, 2, 3, preferHWExecution)
{
}

void MediapipeSegmentationModel::postprocess(Buffers& outputBuffers, cv::Mat& mask)
{
    cv::Mat scores;
    outputAsMat(outputBuffers, scores, 0);
    personMask(scores, mask);
}

void MediapipeSegmentationModel::personMask(const cv::Mat& scores, cv::Mat& mask)
{
    if (scores.depth() != CV_32F || scores.channels() < 2)
        throw std::invalid_argument("the person mask takes two or more class scores of 32-bit floats");
    if (scores.channels() == 2) {
        // Two classes, the common case, in two passes over the pixels
        // around OpenCV's exponential of each whole plane: the same
        // operations on the same values as the general steps below.
        thread_local cv::Mat shifted[2];
        for (cv::Mat& plane : shifted)
            plane.create(scores.size(), CV_32F);
        for (int y = 0; y < scores.rows; ++y) {
            const float* s = scores.ptr<float>(y);
            float* first = shifted[0].ptr<float>(y);
            float* second = shifted[1].ptr<float>(y);
            for (int x = 0; x < scores.cols; ++x) {
                const float a = s[2 * x];
                const float b = s[2 * x + 1];
                const float largest = a > b ? a : b;
                first[x] = a - largest;
                second[x] = b - largest;
            }
        }
        cv::exp(shifted[0], shifted[0]);
        cv::exp(shifted[1], shifted[1]);
        for (int y = 0; y < scores.rows; ++y) {
            float* first = shifted[0].ptr<float>(y);
            const float* second = shifted[1].ptr<float>(y);
            // The largest score's term is 1, so the sum is never 0.
            for (int x = 0; x < scores.cols; ++x)
                first[x] = second[x] / (first[x] + second[x]);
        }
        shifted[0].convertTo(mask, CV_8U, 255.0);
        return;
    }
    // Softmax over the channels, taken for channel 1 (the person). The
    // per-pixel maximum is subtracted first so large scores cannot overflow.
    std::vector<cv::Mat> planes;
    cv::split(scores, planes);
    cv::Mat maximum = planes.front().clone();
    for (size_t i = 1; i < planes.size(); ++i)
        cv::max(maximum, planes[i], maximum);
    cv::Mat sum = cv::Mat::zeros(maximum.size(), CV_32F);
    for (cv::Mat& plane : planes) {
        cv::exp(plane - maximum, plane);
        sum += plane;
    }
    cv::Mat probability;
    cv::divide(planes.at(1), sum, probability);
    probability.convertTo(mask, CV_8U, 255.0);
}
