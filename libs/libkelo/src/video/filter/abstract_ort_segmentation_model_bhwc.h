// Segmentation models whose tensors are laid out batch, height, width, channels.
#pragma once

#include "video/filter/abstract_ort_segmentation_model.h"

class AbstractORTSegmentationModelBHWC : public AbstractORTSegmentationModel {
public:
    // |picture| (8-bit BGRA) resized to |size| (bilinear) into |input| as
    // floats 0..1, three a pixel in the picture's channel order: the values
    // of OpenCV's resize, conversion to BGR and scaling, in one pass over the
    // rows. |row| is the caller's scratch.
    static void writeScaledInput(const cv::Mat& picture, cv::Size size, float* input, std::vector<uint8_t>& row);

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
    std::vector<uint8_t> m_row;
};
