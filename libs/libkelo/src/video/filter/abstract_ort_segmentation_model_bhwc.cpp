#include "video/filter/abstract_ort_segmentation_model_bhwc.h"

#include "video/filter/bilinear_rows.h"

#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

namespace {

// The first three channels of |width| four-byte pixels as floats scaled by
// |scale|, three a pixel: what OpenCV's conversion to BGR and then to 32-bit
// floats gives (each value times the scale as a float, rounded once).
void writeScaledPixels(const uint8_t* pixels, int width, float scale, float* out)
{
    int x = 0;
#if CV_SIMD128
    const cv::v_float32x4 factor = cv::v_setall_f32(scale);
    const auto floats = [&](const cv::v_uint8x16& bytes, cv::v_float32x4 (&parts)[4]) {
        cv::v_uint16x8 low, high;
        cv::v_expand(bytes, low, high);
        cv::v_uint32x4 words[4];
        cv::v_expand(low, words[0], words[1]);
        cv::v_expand(high, words[2], words[3]);
        for (int k = 0; k < 4; ++k)
            parts[k] = cv::v_cvt_f32(cv::v_reinterpret_as_s32(words[k])) * factor;
    };
    for (; x + 16 <= width; x += 16) {
        cv::v_uint8x16 b, g, r, a;
        cv::v_load_deinterleave(pixels + 4 * x, b, g, r, a);
        cv::v_float32x4 blue[4], green[4], red[4];
        floats(b, blue);
        floats(g, green);
        floats(r, red);
        for (int k = 0; k < 4; ++k)
            cv::v_store_interleave(out + 3 * (x + 4 * k), blue[k], green[k], red[k]);
    }
#endif
    for (; x < width; ++x) {
        for (int c = 0; c < 3; ++c)
            out[3 * x + c] = float(pixels[4 * x + c]) * scale;
    }
}

} // namespace

void AbstractORTSegmentationModelBHWC::writeScaledInput(
    const cv::Mat& picture, cv::Size size, float* input, std::vector<uint8_t>& row)
{
    if (picture.type() != CV_8UC4 || picture.empty() || size.width <= 0 || size.height <= 0)
        throw std::invalid_argument("the model's input is made from a BGRA picture to a size, neither empty");
    // Resized row by row and converted at once: no picture of the model's
    // size in between, and nothing for OpenCV's threads to wake for.
    filter::BilinearRows rows(picture, size);
    row.resize(size_t(size.width) * 4);
    const float scale = static_cast<float>(1.0 / 255.0);
    // A camera picture comes from memory, not from the caches: the rows the
    // next row reads are asked for while this one is made.
    rows.prefetch(0);
    for (int y = 0; y < size.height; ++y) {
        rows.prefetch(y + 1);
        rows.row(y, row.data());
        writeScaledPixels(row.data(), size.width, scale, input + size_t(y) * size_t(size.width) * 3);
    }
}

void AbstractORTSegmentationModelBHWC::preprocess(const cv::Mat& picture, cv::Mat& preprocessed)
{
    const std::vector<int64_t>& shape = m_inputShapes.front();
    const cv::Size size(static_cast<int>(shape[m_widthAxis]), static_cast<int>(shape[m_heightAxis]));
    std::vector<float>& input = m_inputBuffers.front();
    const bool fits = input.size() == size_t(size.area()) * 3;
    // A BGRA picture (the camera's) goes straight into the runtime's input
    // buffer: writeInput then has nothing left to copy.
    if (fits && picture.type() == CV_8UC4 && !picture.empty()) {
        preprocessed = cv::Mat(size, CV_32FC3, input.data());
        writeScaledInput(picture, size, input.data(), m_row);
        return;
    }
    // A BGRA picture is shrunk first and loses its alpha channel at the
    // model's size: the same values as converting it at full size.
    cv::resize(picture, m_resized, size, 0, 0, cv::INTER_LINEAR);
    if (m_resized.channels() == 4)
        cv::cvtColor(m_resized, m_resizedBgr, cv::COLOR_BGRA2BGR);
    const cv::Mat& bgr = m_resized.channels() == 4 ? m_resizedBgr : m_resized;
    // Converted straight into the runtime's input buffer where it fits.
    if (fits)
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
