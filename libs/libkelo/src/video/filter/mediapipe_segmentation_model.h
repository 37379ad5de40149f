// The landscape model: two class scores per pixel, channel 1 the person,
// turned into the person's probability by a softmax over the channels.
#pragma once

#include "video/filter/abstract_ort_segmentation_model_bhwc.h"

class MediapipeSegmentationModel : public AbstractORTSegmentationModelBHWC {
public:
    explicit MediapipeSegmentationModel(bool preferHWExecution);

    static const char* const fileName; // "mediapipe.onnx"

    // The person's probability from |scores| (32-bit floats, one channel a
    // class, channel 1 the person) as an 8-bit mask: the softmax over the
    // channels with each pixel's largest score subtracted first, scaled by
    // 255 and rounded to even, as OpenCV's per-picture steps give it.
    static void personMask(const cv::Mat& scores, cv::Mat& mask);

protected:
    void postprocess(Buffers& outputBuffers, cv::Mat& mask) override;
};
