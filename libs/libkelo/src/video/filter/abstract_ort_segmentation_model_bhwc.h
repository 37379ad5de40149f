// Segmentation models whose tensors are laid out batch, height, width, channels.
#pragma once

#include "video/filter/abstract_ort_segmentation_model.h"

class AbstractORTSegmentationModelBHWC : public AbstractORTSegmentationModel {
protected:
    using AbstractORTSegmentationModel::AbstractORTSegmentationModel;

    // Resizes to the input's size (bilinear) and scales to float 0..1, in the
    // caller's channel order; a fourth (alpha) channel is dropped.
    void preprocess(const cv::Mat& picture, cv::Mat& preprocessed) override;
    void writeInput(const cv::Mat& preprocessed, Buffers& inputBuffers) override;
    // A header over output buffer |index| (no copy).
    void outputAsMat(Buffers& outputBuffers, cv::Mat& out, int index) override;

private:
    cv::Mat m_resized;
    cv::Mat m_resizedBgr;
};
