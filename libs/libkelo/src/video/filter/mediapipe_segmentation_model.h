// The landscape model: two class scores per pixel, channel 1 the person,
// turned into the person's probability by a softmax over the channels.
#pragma once

#include "video/filter/abstract_ort_segmentation_model_bhwc.h"

class MediapipeSegmentationModel : public AbstractORTSegmentationModelBHWC {
public:
    explicit MediapipeSegmentationModel(bool preferHWExecution);

    static const char* const fileName; // "mediapipe.onnx"

protected:
    void postprocess(Buffers& outputBuffers, cv::Mat& mask) override;
};
