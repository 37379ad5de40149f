// The shipped person-segmentation models on a real photo of a person (the
// public-domain astronaut portrait): the mask covers the person, not the room.
#include "libkelo.h"
#include "video/filter/mediapipe_segmentation_model.h"
#include "video/filter/selfie_segmentation_model.h"

#include <QImage>
#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace {

// The photo as the client hands pictures to the models: 8-bit blue-green-red.
cv::Mat astronaut()
{
    const QImage image = QImage(QStringLiteral(CORVANE_ASTRONAUT_PHOTO)).convertToFormat(QImage::Format_RGB888);
    const cv::Mat rgb(image.height(), image.width(), CV_8UC3, const_cast<uchar*>(image.constBits()),
        static_cast<size_t>(image.bytesPerLine()));
    cv::Mat bgr;
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    return bgr;
}

// Share of the box (in photo pixels, 512 x 512) that the mask counts as person.
double personShare(const cv::Mat& mask, cv::Rect box)
{
    cv::Mat full;
    cv::resize(mask, full, cv::Size(512, 512), 0, 0, cv::INTER_LINEAR);
    return cv::countNonZero(full(box) > 127) / static_cast<double>(box.area());
}

} // namespace

TEST(ShippedModels, MaskCoversThePersonAndNotTheBackground)
{
    ASSERT_EQ(initCoreLibraryResources(), 1);
    const cv::Mat photo = astronaut();
    ASSERT_EQ(photo.size(), cv::Size(512, 512));

    const cv::Rect face(190, 80, 70, 80);
    const cv::Rect suit(110, 300, 170, 150);
    const cv::Rect wall(305, 20, 50, 90);
    const cv::Rect flag(0, 0, 45, 180);

    std::unique_ptr<AbstractORTSegmentationModel> models[] = {
        AbstractORTSegmentationModel::tryCreateNew<SelfieSegmentationModel>(false),
        AbstractORTSegmentationModel::tryCreateNew<MediapipeSegmentationModel>(true),
    };
    for (auto& model : models) {
        ASSERT_NE(model, nullptr);
        cv::Mat mask;
        model->segment(photo, mask);
        EXPECT_GT(personShare(mask, face), 0.95);
        EXPECT_GT(personShare(mask, suit), 0.95);
        EXPECT_LT(personShare(mask, wall), 0.05);
        EXPECT_LT(personShare(mask, flag), 0.1);
        const double whole = personShare(mask, cv::Rect(0, 0, 512, 512));
        EXPECT_GT(whole, 0.3);
        EXPECT_LT(whole, 0.7);
    }
}
