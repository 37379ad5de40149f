// The script interface: the matrix wrapper in an engine the test owns, and a
// filter with a script engine attached through its test hook.
#include "filter_test_frames.h"
#include "log_capture.h"
#include "video/filter/cv_mat_wrapper.h"
#include "video/filter/ml_background_filter.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// End of the message that both copyTo and convertTo log when the destination is no wrapper. The
// test puts each method's signature in front and compares the whole text, so the run-together
// words belong to what is compared.
const std::string wrongDestinationTail = "Don't call me without a validdstCVMat argument!";

} // namespace

TEST(CVMatWrapper, ReadsItsMatrix)
{
    QJSEngine engine;
    // The wrapper has no parent, so newQObject hands it to the engine, which deletes it. The test
    // keeps the bare pointer only while the engine and its global "m" live.
    auto* wrapper = new CVMatWrapper(cv::Mat(3, 5, CV_8UC3, cv::Scalar(1, 2, 3)));
    engine.globalObject().setProperty("m", engine.newQObject(wrapper));
    // cv::Mat takes rows first, so (3, 5) reads as width 5 and height 3. Type 16 is CV_8UC3, depth
    // 0 plus (3 - 1) * 8, and total counts pixels, 3 * 5 = 15, not bytes.
    EXPECT_EQ(engine.evaluate("[m.width, m.height, m.type, m.channels, m.total, m.empty].join(',')").toString(),
        "5,3,16,3,15,false");
    EXPECT_EQ(wrapper->width(), 5);
    EXPECT_EQ(wrapper->height(), 3);
    EXPECT_TRUE(CVMatWrapper(cv::Mat()).empty());
}

TEST(CVMatWrapper, CloneNeedsAnEngine)
{
    LogCapture log;
    // This wrapper never goes through newQObject, so no engine belongs to it and clone has nothing
    // to make a script value with: it returns undefined and logs one debug line.
    CVMatWrapper loose(cv::Mat(2, 2, CV_8UC1, cv::Scalar(9)));
    EXPECT_TRUE(loose.clone().isUndefined());
    const auto lines = log.withMessage("QJSValue CVMatWrapper::clone() constNo engine associated!");
    ASSERT_EQ(lines.size(), 1u) << describe(log.records());
    EXPECT_EQ(lines[0].level, flog::DEBU);
    EXPECT_EQ(keysOf(lines[0]).at(1), "obj");

    QJSEngine engine;
    auto* wrapper = new CVMatWrapper(cv::Mat(2, 2, CV_8UC1, cv::Scalar(9)));
    engine.globalObject().setProperty("m", engine.newQObject(wrapper));
    const QJSValue copy = engine.evaluate("m.clone()");
    CVMatWrapper* cloned = CVMatWrapper::fromValue(copy);
    ASSERT_NE(cloned, nullptr);
    ASSERT_NE(cloned, wrapper);
    // Copying a cv::Mat shares its pixel buffer, so equal values alone would not show a real copy;
    // differing data pointers do.
    EXPECT_NE(cloned->mat().data, wrapper->mat().data) << "a deep copy";
    EXPECT_EQ(cloned->mat().at<uint8_t>(1, 1), 9);
}

TEST(CVMatWrapper, CopyToAndConvertToNeedAWrapper)
{
    QJSEngine engine;
    auto* source = new CVMatWrapper(cv::Mat(4, 6, CV_8UC1, cv::Scalar(200)));
    auto* destination = new CVMatWrapper(cv::Mat(2, 2, CV_8UC1, cv::Scalar(1)));
    engine.globalObject().setProperty("src", engine.newQObject(source));
    engine.globalObject().setProperty("dst", engine.newQObject(destination));
    // The spy counts from here to the end of the test, so the counts below add up: 0 after the
    // refused calls, then 1, 2 and 4.
    QSignalSpy sizeChanged(destination, &CVMatWrapper::sizeChanged);

    LogCapture log;
    // Neither argument is a wrapper: an object that merely has a width, and a number. The two
    // records below show that the first refusal does not stop the script before the second call.
    engine.evaluate("src.copyTo({ width: 1 }); src.convertTo(42, -1, 0.5)");
    EXPECT_EQ(sizeChanged.count(), 0);
    EXPECT_EQ(destination->mat().size(), cv::Size(2, 2));
    const auto records = log.records();
    ASSERT_EQ(records.size(), 2u) << describe(records);
    EXPECT_EQ(records[0].level, flog::CRIT);
    EXPECT_EQ(records[0].message, "void CVMatWrapper::copyTo(QJSValue)" + wrongDestinationTail);
    EXPECT_EQ(records[1].message,
        "void CVMatWrapper::convertTo(QJSValue, const int, const double, const double) const" + wrongDestinationTail);

    // The 2 x 2 destination takes the source's size. cv::Size is width first, so 4 rows of 6
    // columns are Size(6, 4), and at(3, 5) is the last pixel.
    engine.evaluate("src.copyTo(dst)");
    EXPECT_EQ(sizeChanged.count(), 1);
    EXPECT_EQ(destination->mat().size(), cv::Size(6, 4));
    EXPECT_EQ(destination->mat().at<uint8_t>(3, 5), 200);

    // Halved into the destination with the same type; the shorter forms.
    engine.evaluate("src.convertTo(dst, -1, 0.5)");
    // The signal comes although the destination was already 6 x 4: it follows every accepted call
    // here, not only a change of size.
    EXPECT_EQ(sizeChanged.count(), 2);
    EXPECT_EQ(destination->mat().type(), CV_8UC1);
    EXPECT_EQ(destination->mat().at<uint8_t>(0, 0), 100);
    // The source still holds 200, since the conversions write only to the destination; the halved
    // 100 from before does not carry over.
    engine.evaluate("src.convertTo(dst, 5)"); // CV_32F
    EXPECT_EQ(destination->mat().type(), CV_32FC1);
    EXPECT_FLOAT_EQ(destination->mat().at<float>(0, 0), 200.0f);
    // Type -1 means the source's type, so the destination goes from float back to 8 bits, and 200
    // * 1 + 100 = 300 is clamped to 255.
    engine.evaluate("src.convertTo(dst, -1, 1, 100)");
    EXPECT_EQ(destination->mat().at<uint8_t>(0, 0), 255) << "saturated";
    EXPECT_EQ(sizeChanged.count(), 4);
}

namespace {

// Runs a filter with the small test models and a script engine. The model folder is set for the
// whole class of models, not for one filter, so TearDown puts the usual one back for the tests
// that follow.
class ScriptFilter : public ::testing::Test {
protected:
    void SetUp() override { AbstractORTSegmentationModel::setModelFolder(":/test_models"); }
    void TearDown() override { AbstractORTSegmentationModel::setModelFolder(":/ml_models"); }

    // A filter running the built-in refinement unless |script| defines its own.
    void attach(MLBackgroundFilter& filter, const QString& script)
    {
        // The script runs before the filter gets the engine, so its functions are already globals
        // when the filter looks for them. The ASSERT macros return from the function they stand
        // in, which is why attach returns void.
        auto engine = std::make_unique<QJSEngine>();
        const QJSValue result = engine->evaluate(script);
        ASSERT_FALSE(result.isError()) << result.toString().toStdString();
        filter.attachScriptEngineForTesting(std::move(engine));
        filter.setConfig(filter_test::blurPreset(30));
        ASSERT_NE(filter.segmentationModel(), nullptr);
    }
};

} // namespace

TEST_F(ScriptFilter, ComposeReturningANumberPassesThePictureUnchanged)
{
    MLBackgroundFilter filter;
    attach(filter,
        "function refineForegroundMask(input, raw, w, h) {"
        "  var out = raw.clone(); return out; }"
        "function composeImage(input, fg, bg) { return 42; }");
    LogCapture log;
    const QVideoFrame input = filter_test::frame(0);
    const QVideoFrame output = filter.processFrame(input, {});
    // Frames compare equal only when they share the same underlying frame. The filter must have
    // built a new one here, so the equal pixels below come from its composition step and not from
    // handing the input back.
    ASSERT_FALSE(output == input);
    EXPECT_EQ(cv::norm(filter_test::bgrOf(output), filter_test::bgrOf(input), cv::NORM_INF), 0.0);
    bool warned = false;
    // The refinement returns a clone of the model-sized mask, so a warning about its size can
    // stand beside the one looked for; the loop therefore accepts several records and needs one to
    // match.
    for (const auto& record : log.withMessage("[JS ImgProc]")) {
        EXPECT_EQ(record.level, flog::WARN);
        warned |= record.field("message") == "[!!] JS function 'composeImage' did not return a valid CVMat object.";
    }
    EXPECT_TRUE(warned) << describe(log.records());
}

TEST_F(ScriptFilter, RefinementReturningTheRawMaskIsResized)
{
    MLBackgroundFilter filter;
    // The raw mask has the model's 256 x 144, not the frame's 1280 x 720. composeImage returns a
    // valid picture, so the size warning stays the only script message.
    attach(filter,
        "function refineForegroundMask(input, raw, w, h) { return raw; }"
        "function composeImage(input, fg, bg) { return input; }");
    LogCapture log;
    filter.processFrame(filter_test::frame(0), {});
    EXPECT_EQ(filter.foregroundMask().size(), cv::Size(1280, 720));

    const auto resize = log.withMessage("Autocorrecting wrong foreground mask size:");
    ASSERT_EQ(resize.size(), 1u) << describe(log.records());
    EXPECT_EQ(resize[0].level, flog::WARN);
    EXPECT_EQ(resize[0].field("processedForegroundMaskCols"), "256");
    EXPECT_EQ(resize[0].field("processedForegroundMaskRows"), "144");
    EXPECT_EQ(resize[0].field("expectedForegroundMaskCols"), "1280");
    EXPECT_EQ(resize[0].field("expectedForegroundMaskRows"), "720");
    const auto script = log.withMessage("[JS ImgProc]");
    ASSERT_EQ(script.size(), 1u);
    EXPECT_EQ(script[0].field("message"),
        "[W] JS function 'refineForegroundMask' returned an incorrectly sized mask - let me resize that for you. "
        "(Expected: 1280 x 720, Got: 256 x 144)");
}

TEST_F(ScriptFilter, MissingFunctionsFallBack)
{
    MLBackgroundFilter filter;
    // The script is valid but defines neither function. One frame then logs two failed calls,
    // refinement before composition, and still yields a picture of the input's size.
    attach(filter, "var nothing = 1;");
    LogCapture log;
    const QVideoFrame input = filter_test::frame(0);
    const QVideoFrame output = filter.processFrame(input, {});
    EXPECT_EQ(output.size(), input.size());
    const auto uncallable = log.withMessage("Requesting to call uncallable JS function");
    ASSERT_EQ(uncallable.size(), 2u) << describe(log.records());
    EXPECT_EQ(uncallable[0].field("funcName"), "refineForegroundMask");
    EXPECT_EQ(uncallable[1].field("funcName"), "composeImage");
}

TEST_F(ScriptFilter, ContentSlotAttachesNoEngine)
{
    MLBackgroundFilter filter;
    filter.setConfig(filter_test::blurPreset(30));
    // If this content ran, its 42 would log the same script warning as in the composition test
    // above; no such record means that it was not run.
    filter.setJSContent("function composeImage() { return 42; }", "corvane_imgproc.js");
    LogCapture log;
    filter.processFrame(filter_test::frame(0), {});
    EXPECT_EQ(log.count("[JS ImgProc]"), 0u);
}
