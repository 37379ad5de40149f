#include "video/filter/mediapipe_segmentation_model.h"

#include <opencv2/core.hpp>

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
