// The selfie model: one channel that is already the person's probability,
// stretched to the full range (its smallest value 0, its largest 255).
#pragma once

#include "video/filter/abstract_ort_segmentation_model_bhwc.h"

class SelfieSegmentationModel : public AbstractORTSegmentationModelBHWC {
public:
    explicit SelfieSegmentationModel(bool preferHWExecution);

    static const char* const fileName; // "selfie_segmentation.onnx"

protected:
    void postprocess(Buffers& outputBuffers, cv::Mat& mask) override;
};
