#include "video/filter/stack_blur.h"

#include <algorithm>
#include <opencv2/core.hpp>
#include <opencv2/core/version.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <vector>

namespace filter {

namespace {

    // One horizontal pass of radius |r| over every row of |image| (8-bit,
    // |channels| interleaved), in place. The tent of radius r is the sum of two
    // boxes of r + 1 pixels, so each output is found from prefix sums over the
    // row extended by r replicated pixels on both sides.
    void blurRows(cv::Mat& image, int r)
    {
        const int width = image.cols;
        const int channels = image.channels();
        const int64_t divisor = int64_t(r + 1) * (r + 1);
        const int padded = width + 2 * r;
        std::vector<int64_t> prefix(size_t(padded + 1));
        std::vector<int64_t> box(size_t(width + r));
        std::vector<int64_t> boxPrefix(size_t(width + r + 1));
        for (int y = 0; y < image.rows; ++y) {
            uint8_t* row = image.ptr<uint8_t>(y);
            for (int c = 0; c < channels; ++c) {
                prefix[0] = 0;
                for (int p = 0; p < padded; ++p) {
                    const int x = std::clamp(p - r, 0, width - 1);
                    prefix[size_t(p) + 1] = prefix[size_t(p)] + row[x * channels + c];
                }
                boxPrefix[0] = 0;
                for (int j = 0; j < width + r; ++j) {
                    box[size_t(j)] = prefix[size_t(j + r + 1)] - prefix[size_t(j)];
                    boxPrefix[size_t(j) + 1] = boxPrefix[size_t(j)] + box[size_t(j)];
                }
                for (int i = 0; i < width; ++i) {
                    const int64_t sum = boxPrefix[size_t(i + r + 1)] - boxPrefix[size_t(i)];
                    row[i * channels + c] = static_cast<uint8_t>((sum + divisor / 2) / divisor);
                }
            }
        }
    }

    void checkArguments(const cv::Mat& source, cv::Size size)
    {
        if (source.depth() != CV_8U || (source.channels() != 1 && source.channels() != 3))
            throw std::invalid_argument("stack blur takes 8-bit pictures of 1 or 3 channels");
        if (size.width < 1 || size.height < 1 || size.width % 2 == 0 || size.height % 2 == 0)
            throw std::invalid_argument("stack blur needs odd positive kernel sizes");
    }

} // namespace

void ownStackBlur(const cv::Mat& source, cv::Mat& destination, cv::Size size)
{
    checkArguments(source, size);
    cv::Mat work = source.clone();
    if (!work.empty()) {
        if (size.width > 1)
            blurRows(work, size.width / 2);
        if (size.height > 1) {
            cv::Mat transposed;
            cv::transpose(work, transposed);
            blurRows(transposed, size.height / 2);
            cv::transpose(transposed, work);
        }
    }
    destination = work;
}

void stackBlur(const cv::Mat& source, cv::Mat& destination, cv::Size size)
{
#if CV_VERSION_MAJOR > 4 || (CV_VERSION_MAJOR == 4 && CV_VERSION_MINOR >= 7)
    checkArguments(source, size);
    cv::stackBlur(source, destination, size);
#else
    ownStackBlur(source, destination, size);
#endif
}

} // namespace filter
