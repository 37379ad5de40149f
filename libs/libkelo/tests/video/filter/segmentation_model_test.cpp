// Segmentation models over the generated test models (":/test_models"): masks
// follow brightness, so each case knows its mask in advance.
#include "instruction_sets.h"
#include "log_capture.h"
#include "video/filter/abstract_ort_segmentation_model_bhwc.h"
#include "video/filter/mediapipe_segmentation_model.h"
#include "video/filter/ort_utils.h"
#include "video/filter/selfie_segmentation_model.h"

#include <cmath>
#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The fields a record was given (every record starts with "func").
inline std::vector<std::string> ownKeys(const CapturedRecord& record)
{
    std::vector<std::string> keys = keysOf(record);
    // The empty check comes first, since front() on an empty vector is undefined.
    if (!keys.empty() && keys.front() == "func")
        keys.erase(keys.begin());
    return keys;
}

// A model file of the test tree, read with the one-channel postprocessing.
std::string modelFile;

class FileModel : public AbstractORTSegmentationModelBHWC {
public:
    // The file name comes from the global because tryCreateNew is given only the flag. A test must
    // therefore set modelFile before it constructs a FileModel, directly or through tryCreateNew.
    explicit FileModel(bool preferHWExecution)
        : AbstractORTSegmentationModelBHWC(":/test_models/" + modelFile, 1, 1, 1, 2, 3, preferHWExecution)
    {
    }

protected:
    void postprocess(Buffers& outputBuffers, cv::Mat& mask) override
    {
        cv::Mat out;
        outputAsMat(outputBuffers, out, 0);
        // Takes the output as a value from 0 to 1; the conversion rounds and saturates to a byte,
        // so 0.2 becomes 51.
        out.convertTo(mask, CV_8U, 255.0);
    }
};

class SegmentationModel : public ::testing::Test {
protected:
    // The model folder is static state shared by all models, so TearDown puts the usual folder
    // back for tests that run later in the same process.
    void SetUp() override { AbstractORTSegmentationModel::setModelFolder(":/test_models"); }
    void TearDown() override { AbstractORTSegmentationModel::setModelFolder(":/ml_models"); }
};

cv::Mat grey(int width, int height, int value)
{
    // Equal channels make the picture's mean the grey value itself, whatever the channel order.
    // Note that cv::Mat takes rows before columns, the reverse of this function's arguments.
    return cv::Mat(height, width, CV_8UC3, cv::Scalar(value, value, value));
}

// The selfie test model: sigmoid(10 * (mean - 0.5)).
double selfieOutput(int grey) { return 1.0 / (1.0 + std::exp(-10.0 * (grey / 255.0 - 0.5))); }

} // namespace

TEST_F(SegmentationModel, MaskHasTheModelsOutputSize)
{
    const cv::Mat picture = grey(1280, 720, 200);
    struct Row {
        std::unique_ptr<AbstractORTSegmentationModel> model;
        cv::Size size;
    };
    Row rows[] = {
        { AbstractORTSegmentationModel::tryCreateNew<MediapipeSegmentationModel>(true), cv::Size(256, 144) },
        { AbstractORTSegmentationModel::tryCreateNew<SelfieSegmentationModel>(false), cv::Size(256, 256) },
    };
    for (Row& row : rows) {
        ASSERT_NE(row.model, nullptr);
        cv::Mat mask;
        row.model->segment(picture, mask);
        EXPECT_EQ(mask.size(), row.size);
        EXPECT_EQ(mask.type(), CV_8UC1);
    }
    EXPECT_STREQ(rows[0].model->inputNames().at(0), "input_1:0");
    EXPECT_STREQ(rows[0].model->outputNames().at(0), "segment:0");
    // Shapes are batch, height, width, channels, whereas cv::Size above is width first: 256 by 144
    // there is 144, 256 here.
    EXPECT_EQ(rows[0].model->inputShapes().at(0), (std::vector<int64_t> { 1, 144, 256, 3 }));
    EXPECT_EQ(rows[0].model->outputShapes().at(0), (std::vector<int64_t> { 1, 144, 256, 2 }));
    EXPECT_STREQ(rows[1].model->outputNames().at(0), "activation_10");
}

TEST_F(SegmentationModel, BgraPictureGivesTheMaskOfItsBgrPart)
{
    // The filter hands the models its BGRA picture; the alpha channel (here
    // noise) changes nothing.
    cv::Mat bgr(720, 1280, CV_8UC3);
    // The background stays below 120 and the ellipse has 210 or more in each channel, so a mask
    // that follows brightness has both classes in it.
    cv::RNG(7).fill(bgr, cv::RNG::UNIFORM, 0, 120);
    cv::ellipse(bgr, cv::Point(640, 400), cv::Size(200, 280), 0, 0, 360, cv::Scalar(230, 220, 210), cv::FILLED);
    cv::Mat alpha(720, 1280, CV_8UC1);
    cv::RNG(8).fill(alpha, cv::RNG::UNIFORM, 0, 256);
    cv::Mat bgra;
    const cv::Mat planes[] = { bgr, alpha };
    // Pairs of source and target channel. Source channels are numbered on through both planes: 0
    // to 2 are the colours and 3 is the alpha, each going to the same place in the BGRA picture.
    const int pairs[] = { 0, 0, 1, 1, 2, 2, 3, 3 };
    bgra.create(bgr.size(), CV_8UC4);
    cv::mixChannels(planes, 2, &bgra, 1, pairs, 4);
    std::unique_ptr<AbstractORTSegmentationModel> models[] = {
        AbstractORTSegmentationModel::tryCreateNew<MediapipeSegmentationModel>(true),
        AbstractORTSegmentationModel::tryCreateNew<SelfieSegmentationModel>(false),
    };
    for (auto& model : models) {
        ASSERT_NE(model, nullptr);
        cv::Mat fromBgr;
        cv::Mat fromBgra;
        model->segment(bgr, fromBgr);
        model->segment(bgra, fromBgra);
        ASSERT_EQ(fromBgra.size(), fromBgr.size());
        EXPECT_EQ(cv::norm(fromBgra, fromBgr, cv::NORM_INF), 0.0);
        // Both classes must occur, or two uniform masks would pass the comparison above without
        // proving anything.
        EXPECT_GT(cv::countNonZero(fromBgr > 128), 0);
        EXPECT_GT(cv::countNonZero(fromBgr < 128), 0);
    }
}

TEST(ModelInput, EqualsOpenCVsResizeConversionAndScaling)
{
    // The camera picture into the models' inputs in one pass, against the
    // OpenCV steps it stands for: resize, BGRA to BGR, floats scaled by
    // 1/255. Every float the same, at the models' sizes and at sizes at
    // random (shrinking and enlarging, the vector steps' tails), with each
    // instruction set.
    forEachInstructionSet([&] {
        // Seeded inside the lambda, so each instruction set gets the same sizes and pictures.
        cv::RNG rng(31);
        std::vector<std::pair<cv::Size, cv::Size>> sizes = { { { 1280, 720 }, { 256, 144 } },
            { { 1280, 720 }, { 256, 256 } }, { { 640, 360 }, { 256, 144 } }, { { 1, 1 }, { 3, 2 } } };
        for (int i = 0; i < 40; ++i)
            sizes.push_back({ { rng.uniform(1, 300), rng.uniform(1, 200) }, { rng.uniform(1, 90), rng.uniform(1, 60) } });
        // One scratch buffer serves all sizes in turn, so it arrives holding what a picture of
        // another size left in it.
        std::vector<uint8_t> row;
        for (const auto& [source, target] : sizes) {
            SCOPED_TRACE(testing::Message() << source << " to " << target);
            cv::Mat picture(source, CV_8UC4);
            rng.fill(picture, cv::RNG::UNIFORM, 0, 256);
            cv::Mat resized;
            // The reference rounds to bytes in the resize and only then scales to floats. The
            // one-pass writer has to round at the same point, as the comparison allows no
            // difference at all.
            cv::resize(picture, resized, target, 0, 0, cv::INTER_LINEAR);
            cv::cvtColor(resized, resized, cv::COLOR_BGRA2BGR);
            cv::Mat expected;
            resized.convertTo(expected, CV_32FC3, 1.0 / 255.0);
            cv::Mat made(target, CV_32FC3);
            AbstractORTSegmentationModelBHWC::writeScaledInput(picture, target, made.ptr<float>(), row);
            EXPECT_EQ(cv::norm(made, expected, cv::NORM_INF), 0.0);
        }
    });
    std::vector<uint8_t> row;
    // Room for the 2 by 2 target with three floats per pixel. The picture is refused for having
    // three channels where four are required.
    std::vector<float> input(12);
    EXPECT_THROW(AbstractORTSegmentationModelBHWC::writeScaledInput(cv::Mat(4, 4, CV_8UC3), { 2, 2 }, input.data(), row),
        std::invalid_argument);
}

TEST_F(SegmentationModel, MediapipeSoftmaxOfScores)
{
    MediapipeSegmentationModel model(true);
    struct Row {
        int grey;
        int mask; // every pixel
    };
    // Grey 128 gives equal scores (0.5 -> 127.5, rounded to even); black and
    // white give scores of -1000 and +1000, which must not overflow.
    const Row rows[] = { { 128, 128 }, { 0, 0 }, { 255, 255 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.grey);
        cv::Mat mask;
        model.segment(grey(640, 360, row.grey), mask);
        // Lowest and highest both equal to the expected value means that every pixel has it.
        double low = 0;
        double high = 0;
        cv::minMaxLoc(mask, &low, &high);
        EXPECT_EQ(low, row.mask);
        EXPECT_EQ(high, row.mask);
    }

    // The bright half is the person, the dark half the background.
    cv::Mat picture = grey(512, 288, 10);
    picture(cv::Rect(0, 0, 256, 288)).setTo(cv::Scalar(240, 240, 240));
    cv::Mat mask;
    model.segment(picture, mask);
    // The edge at column 256 of 512 falls on column 128 of the 256 wide mask. Columns 120 to 135
    // are left unchecked, so that blending at the edge cannot decide the result.
    EXPECT_EQ(cv::countNonZero(mask(cv::Rect(0, 0, 120, 144)) == 255), 120 * 144);
    EXPECT_EQ(cv::countNonZero(mask(cv::Rect(136, 0, 120, 144))), 0);
}

TEST(MediapipePersonMask, EqualsOpenCVsStepsOnEveryPicture)
{
    // The two-class pass against the per-picture steps it stands for
    // (split, maximum, exponentials, sum, division, conversion), on scores
    // of every kind: small and large, equal, of both signs and of signed zero.
    const auto reference = [](const cv::Mat& scores) {
        std::vector<cv::Mat> planes;
        cv::split(scores, planes);
        cv::Mat maximum = planes.front().clone();
        // Subtracting the larger score first makes the larger exponent 0 and its exponential 1.
        // The sum then lies between 1 and 2, so nothing overflows and the division never meets a
        // zero, even for scores near 1000.
        cv::max(maximum, planes[1], maximum);
        cv::Mat sum = cv::Mat::zeros(maximum.size(), CV_32F);
        // By reference: each plane is overwritten with its exponential, which is what the division
        // below reads from planes[1], the person's class.
        for (cv::Mat& plane : planes) {
            cv::exp(plane - maximum, plane);
            sum += plane;
        }
        cv::Mat probability;
        cv::divide(planes[1], sum, probability);
        cv::Mat mask;
        probability.convertTo(mask, CV_8U, 255.0);
        return mask;
    };
    struct Row {
        const char* name;
        cv::Size size;
        float low, high;
    };
    const Row rows[] = {
        { "the model's size, small scores", { 256, 144 }, -4.0f, 4.0f },
        { "the model's size, large scores", { 256, 144 }, -1000.0f, 1000.0f },
        { "a size of no vector multiple", { 37, 13 }, -20.0f, 20.0f },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        cv::Mat scores(row.size, CV_32FC2);
        cv::RNG(11).fill(scores, cv::RNG::UNIFORM, row.low, row.high);
        // Equal scores, signed zeros and one class far ahead in a few places.
        scores.at<cv::Vec2f>(0, 0) = { 0.0f, -0.0f };
        // Either order of signed zeros is a tie: probability 0.5, scaled to 127.5, rounded to the
        // even 128.
        scores.at<cv::Vec2f>(0, 1) = { -0.0f, 0.0f };
        scores.at<cv::Vec2f>(0, 2) = { 3.25f, 3.25f };
        // The person's class leads by 176 here, giving 255; the next pixel has the scores swapped
        // and gives 0.
        scores.at<cv::Vec2f>(0, 3) = { -88.0f, 88.0f };
        scores.at<cv::Vec2f>(0, 4) = { 88.0f, -88.0f };
        cv::Mat mask;
        MediapipeSegmentationModel::personMask(scores, mask);
        const cv::Mat expected = reference(scores);
        ASSERT_EQ(mask.size(), row.size);
        ASSERT_EQ(mask.type(), CV_8UC1);
        EXPECT_EQ(cv::norm(mask, expected, cv::NORM_INF), 0.0);
    }
    cv::Mat mask;
    // One channel holds no pair of scores, so it is refused.
    EXPECT_THROW(MediapipeSegmentationModel::personMask(cv::Mat(4, 4, CV_32FC1, cv::Scalar(0)), mask),
        std::invalid_argument);
}

TEST_F(SegmentationModel, SelfieOutputIsStretchedToTheFullRange)
{
    SelfieSegmentationModel model(false);

    // A constant output has no range: all zero.
    cv::Mat mask;
    // Here the highest output equals the lowest, so stretching by their difference would divide by
    // zero. The size differs from the model's on purpose of no edge: a uniform picture stays
    // uniform when resized.
    model.segment(grey(300, 300, 180), mask);
    EXPECT_EQ(cv::countNonZero(mask), 0);

    // Outputs of about 0.2, 0.29 and 0.4: the lowest becomes 0, the highest 255.
    cv::Mat picture = grey(256, 256, 92);
    // Three stripes: columns 0 to 85, 86 to 169 and 170 to 255. The picture already has the
    // model's size, so the stripes keep their places, and the columns read below (40, 128 and 220)
    // lie well inside them.
    picture(cv::Rect(86, 0, 84, 256)).setTo(cv::Scalar(105, 105, 105));
    picture(cv::Rect(170, 0, 86, 256)).setTo(cv::Scalar(117, 117, 117));
    // Guards the test's own numbers: if the formula or the greys change, this fails before the
    // mask is judged.
    ASSERT_NEAR(selfieOutput(92), 0.2, 0.002);
    ASSERT_NEAR(selfieOutput(117), 0.4, 0.003);
    model.segment(picture, mask);
    EXPECT_EQ(mask.at<uchar>(128, 40), 0);
    EXPECT_EQ(mask.at<uchar>(128, 220), 255);
    // The stretch is (output - lowest) / (highest - lowest) * 255. With 0.199, 0.293 and 0.398
    // that is about 119.7, so a mask value of 119 or 120 passes.
    const double middle = 255.0 * (selfieOutput(105) - selfieOutput(92)) / (selfieOutput(117) - selfieOutput(92));
    EXPECT_NEAR(mask.at<uchar>(128, 128), middle, 1.0);
}

TEST_F(SegmentationModel, RefusedModels)
{
    struct Row {
        const char* file;
        const char* error;
        // Null where the refusal is reported by the exception's text alone; the check for such a
        // line is then skipped.
        const char* critical; // the constructor's own line, if any
    };
    const Row rows[] = {
        { "two_inputs.onnx", "Model has unexpected node count",
            "[!] Expected a model with 1 input nodes and 1 output nodes! Got 2 inputs and 1 outputs." },
        { "one_channel.onnx", "Model has unexpected channel count",
            "[!] Expected a model with 3 channels (RGB/BGR)! Got 1 channels." },
        { "dynamic_channel.onnx", "Model has unexpected channel count",
            "[!] Expected a model with 3 channels (RGB/BGR)! Got -1 channels." },
        { "three_dimensions.onnx", "Model has unexpected dimension count", nullptr },
        { "uint8_input.onnx", "Model has unexpected element type", nullptr },
        { "huge_input.onnx", "Model tensor has too many elements", nullptr },
        { "missing.onnx", "Failed to create Ort session", "[!] Failed to open ML model file" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // Set before both constructions below, which read it.
        modelFile = row.file;
        try {
            // Built directly first, to see the exception itself. Only std::runtime_error is
            // caught, so a refusal by another type fails the test.
            FileModel model(true);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), row.error);
        }

        // Starts after the direct construction, whose own critical line would otherwise be counted
        // beside the one from tryCreateNew.
        LogCapture capture;
        // The same refusal through the factory becomes a null pointer and one critical line that
        // ends with the exception's text.
        EXPECT_EQ(AbstractORTSegmentationModel::tryCreateNew<FileModel>(true), nullptr);
        const auto lines = capture.withMessage(
            std::string("Failed to create concrete version of AbstractORTSegmentationModel: ") + row.error);
        ASSERT_EQ(lines.size(), 1u) << describe(capture.records());
        EXPECT_EQ(lines[0].level, flog::CRIT);
        // The factory's line has no fields of its own, while the constructor's line, checked
        // below, leads with "obj".
        EXPECT_TRUE(ownKeys(lines[0]).empty());
        if (row.critical) {
            const auto own = capture.withMessage(row.critical);
            ASSERT_EQ(own.size(), 1u) << describe(capture.records());
            EXPECT_EQ(own[0].level, flog::CRIT);
            EXPECT_EQ(ownKeys(own[0]).at(0), "obj");
        }
    }
}

TEST_F(SegmentationModel, DynamicBatchRunsAsBatchOne)
{
    modelFile = "dynamic_batch.onnx";
    FileModel model(false);
    // An open batch dimension is reported as 1, unlike an open channel dimension, which stays -1
    // and gets the model refused.
    EXPECT_EQ(model.inputShapes().at(0), (std::vector<int64_t> { 1, 16, 16, 3 }));
    EXPECT_EQ(model.outputShapes().at(0), (std::vector<int64_t> { 1, 16, 16, 1 }));
    cv::Mat mask;
    // A uniform picture keeps its value when shrunk from 64 to 16 pixels, so the expected mask is
    // exact.
    model.segment(grey(64, 64, 51), mask);
    EXPECT_EQ(mask.size(), cv::Size(16, 16));
    // The model writes the channel mean: 51 / 255 = 0.2 -> 51.
    EXPECT_EQ(mask.at<uchar>(8, 8), 51);
}

TEST_F(SegmentationModel, CorruptModelThrowsTheRuntimesExceptionPastTryCreateNew)
{
    modelFile = "corrupt.onnx";
    // Ort::Exception derives from std::exception, not from std::runtime_error as the refusals
    // above do. Callers of tryCreateNew must therefore expect an exception for a corrupt file as
    // well as null for a refused one.
    EXPECT_THROW(AbstractORTSegmentationModel::tryCreateNew<FileModel>(true), Ort::Exception);
}
