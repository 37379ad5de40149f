#include "video/filter/selfie_segmentation_model.h"

#include <opencv2/core.hpp>

const char* const SelfieSegmentationModel::fileName = "selfie_segmentation.onnx";

SelfieSegmentationModel::SelfieSegmentationModel(bool preferHWExecution)
    : AbstractORTSegmentationModelBHWC(
        (modelFolder() + '/' + QLatin1String(fileName)).toStdString(), 1, 1, 1, 2, 3, preferHWExecution)
{
}

void SelfieSegmentationModel::postprocess(Buffers& outputBuffers, cv::Mat& mask)
{
    cv::Mat probability;
    outputAsMat(outputBuffers, probability, 0);
    // Stretched in place: the smallest value becomes 0 and the largest 1,
    // whatever their level (a constant output gives 0 everywhere).
    cv::normalize(probability, probability, 0.0, 1.0, cv::NORM_MINMAX);
    probability.convertTo(mask, CV_8U, 255.0);
}
