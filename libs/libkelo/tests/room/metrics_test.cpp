// Metric types: sample points of events, gauges and histograms, the declared
// tags and fields, receivers and the gauge timer.
#include "event_waits.h"
#include "log_capture.h"
#include "room/event_metrics.h"
#include "room/gauge_metrics.h"
#include "room/histogram_metrics.h"
#include "room/room_types.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using namespace metrics;

namespace {

// Builds event, gauge and histogram metrics, feeds them tags, fields and values, and checks the
// sample points that come out. A test appends tags and fields through the two helpers, and
// createSamplePoint gathers them into a TagMap and a FieldMap and emits samplePoint. Results are
// read from a QSignalSpy or from this receiver, which lists the measurement name of each call but
// keeps just the latest maps. A spy counts only from its own construction, so its place in a test
// matters. Log records are shared between tests, and the fixture empties them first.
class Receiver : public MetricsReceiver {
public:
    void processSamplePoint(QString measurementName, TagMap tags, FieldMap fields) override
    {
        measurements << measurementName;
        lastTags = tags;
        lastFields = fields;
    }
    QStringList measurements;
    TagMap lastTags;
    FieldMap lastFields;
};

// The metric is handed over as the Qt parent and so owns the tag, which is why the tests never
// delete it. Name and value are set before appendData, so the metric receives a finished tag.
MetricsTag* tag(MetricsTagCollector& metric, const QString& name, const QString& value)
{
    auto* t = new MetricsTag(&metric);
    t->setName(name);
    t->setValue(value);
    metric.appendData(t);
    return t;
}

// Works like tag, but the value is a QVariant, so numbers and strings both fit. The returned
// pointer lets a test change or delete the field after it has joined the metric.
MetricsField* field(MetricsTagCollector& metric, const QString& name, const QVariant& value)
{
    auto* f = new MetricsField(&metric);
    f->setName(name);
    f->setValue(value);
    metric.appendData(f);
    return f;
}

class MetricsTest : public ::testing::Test {
protected:
    // The capture is one instance for the whole process. Without the clear, a warning logged by an
    // earlier test would spoil exact counts such as the 1u expected for the missing measurement.
    MetricsTest() { LogCapture::instance().clear(); }
};

TEST_F(MetricsTest, EventSampleCarriesMeasurementTagsAndFields)
{
    EventMetrics metric;
    // Declared after the metric and therefore destroyed before it, while still set as its
    // receiver. The metric has to tolerate that order.
    Receiver receiver;
    metric.setMeasurement("m");
    metric.setReceiver(&receiver);
    tag(metric, "a", "x");
    field(metric, "f", 1);
    QSignalSpy samples(&metric, &EventMetrics::samplePoint);
    metric.createSamplePoint();
    ASSERT_EQ(samples.count(), 1);
    EXPECT_EQ(samples.at(0).at(0).toString(), "m");
    EXPECT_EQ(samples.at(0).at(1).value<TagMap>(), (TagMap { { "a", "x" } }));
    EXPECT_EQ(samples.at(0).at(2).value<FieldMap>(), (FieldMap { { "f", 1 } }));
    // No event loop has run since createSamplePoint, so the receiver was called directly from
    // within it.
    EXPECT_EQ(receiver.measurements, QStringList { "m" });
    EXPECT_EQ(receiver.lastFields, (FieldMap { { "f", 1 } }));
}

TEST_F(MetricsTest, LaterFieldsAndTagsOfTheSameNameWin)
{
    EventMetrics metric;
    metric.setMeasurement("m");
    // Both maps are keyed by name and filled in append order, so the second "a" replaces the first
    // instead of adding an entry. The same goes for "f", where 1 is replaced by 2.
    tag(metric, "a", "first");
    tag(metric, "a", "second");
    field(metric, "f", 1);
    field(metric, "f", 2);
    QSignalSpy samples(&metric, &EventMetrics::samplePoint);
    metric.createSamplePoint();
    ASSERT_EQ(samples.count(), 1);
    EXPECT_EQ(samples.at(0).at(1).value<TagMap>(), (TagMap { { "a", "second" } }));
    EXPECT_EQ(samples.at(0).at(2).value<FieldMap>(), (FieldMap { { "f", 2 } }));
}

TEST_F(MetricsTest, MissingMeasurementOrFieldsGiveNoSample)
{
    EventMetrics metric;
    tag(metric, "b", "2");
    tag(metric, "a", "1");
    QSignalSpy samples(&metric, &EventMetrics::samplePoint);
    metric.createSamplePoint();
    EXPECT_EQ(LogCapture::instance().count("cannot create sample point because measurement name is empty"), 1u);
    metric.setMeasurement("m");
    // The first call lacked both a measurement and fields, this one lacks only fields. The single
    // fields warning found below therefore comes from this call: the measurement check runs first
    // and ends the attempt.
    metric.createSamplePoint();
    EXPECT_EQ(samples.count(), 0);
    const auto warnings = LogCapture::instance().withMessage("no MetricFields found on Metric");
    ASSERT_EQ(warnings.size(), 1u);
    // The tags were appended as b, then a, yet the text lists a first: the output is ordered by
    // name, not by insertion.
    EXPECT_EQ(warnings[0].field("tags"), "[{a:1},{b:2}]");
    EXPECT_EQ(warnings[0].field("measurement"), "m");
    EXPECT_EQ(tagMapText({}), "[]");
}

TEST_F(MetricsTest, ForceSampleOnChangeSamplesOnRealChangesOnly)
{
    EventMetrics metric;
    metric.setMeasurement("m");
    MetricsField* f = field(metric, "f", 1);
    QSignalSpy samples(&metric, &EventMetrics::samplePoint);
    QSignalSpy values(f, &MetricsField::valueChanged);
    f->setValue(2);
    EXPECT_EQ(samples.count(), 0);
    f->setForceSampleOnChange(true);
    f->setValue(3);
    f->setValue(3);
    f->setValue(QVariant(4));
    // Of the four writes, 2, 3 and 4 differ from the value before them and notify, while the
    // second 3 does not. The write of 2 came before forcing was switched on, which leaves two
    // samples, for 3 and for 4. Switching the flag on does not sample by itself.
    EXPECT_EQ(values.count(), 3);
    ASSERT_EQ(samples.count(), 2);
    // The second sample already holds 4, so the new value is stored before the metric is asked to
    // sample.
    EXPECT_EQ(samples.at(1).at(2).value<FieldMap>().value("f"), 4);
    // Once the list is cleared the field no longer drives the metric.
    metric.clearData();
    // The field can still be written to here: clearData takes it off the metric's list without
    // deleting it.
    f->setValue(5);
    EXPECT_EQ(samples.count(), 2);
    EXPECT_EQ(metric.dataCount(), 0);
}

TEST_F(MetricsTest, ReceiverChangesMoveTheConnection)
{
    EventMetrics metric;
    metric.setMeasurement("m");
    field(metric, "f", 1);
    Receiver first;
    Receiver second;
    QSignalSpy changed(&metric, &EventMetrics::receiverChanged);
    metric.setReceiver(&first);
    metric.setReceiver(&first);
    EXPECT_EQ(changed.count(), 1);
    // Replacing the receiver has to disconnect the old one, otherwise the next sample would reach
    // both.
    metric.setReceiver(&second);
    metric.createSamplePoint();
    EXPECT_TRUE(first.measurements.isEmpty());
    EXPECT_EQ(second.measurements.size(), 1);
    metric.setReceiver(nullptr);
    metric.createSamplePoint();
    EXPECT_EQ(second.measurements.size(), 1);
    // One change each for first, second and nullptr. The repeated write of first is not a change.
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(MetricsTest, DestroyedReceiverAndFieldAreDroppedSafely)
{
    EventMetrics metric;
    metric.setMeasurement("m");
    field(metric, "keep", 1);
    MetricsField* gone = field(metric, "gone", 2);
    {
        // The inner scope destroys the receiver while the metric still refers to it. The metric
        // must then report nullptr, not a dangling pointer.
        Receiver receiver;
        metric.setReceiver(&receiver);
    }
    EXPECT_EQ(metric.receiver(), nullptr);
    // Deletes a field that is still in the metric's list. The list has to drop it by itself, or
    // the next sample would read a destroyed object.
    delete gone;
    QSignalSpy samples(&metric, &EventMetrics::samplePoint);
    metric.createSamplePoint();
    ASSERT_EQ(samples.count(), 1);
    EXPECT_EQ(samples.at(0).at(2).value<FieldMap>(), (FieldMap { { "keep", 1 } }));
    Receiver next;
    metric.setReceiver(&next);
    EXPECT_EQ(metric.receiver(), &next);
}

TEST_F(MetricsTest, HistogramStatisticsOfOneToFour)
{
    HistogramMetrics metric;
    metric.setMeasurement("h");
    // The values arrive unsorted, so median and percentiles come out right only if the series is
    // ordered before they are picked.
    for (double v : { 3.0, 1.0, 4.0, 2.0 })
        metric.setValue(v);
    QSignalSpy samples(&metric, &EventMetrics::samplePoint);
    metric.createSamplePoint();
    ASSERT_EQ(samples.count(), 1);
    const FieldMap fields = samples.at(0).at(2).value<FieldMap>();
    EXPECT_EQ(fields.value("min").toDouble(), 1);
    EXPECT_EQ(fields.value("max").toDouble(), 4);
    EXPECT_EQ(fields.value("median").toDouble(), 2.5);
    // The count travels as a 64-bit integer, and its type is checked because a receiver may treat
    // integers and floating point fields differently.
    EXPECT_EQ(fields.value("count").typeId(), QMetaType::LongLong);
    EXPECT_EQ(fields.value("count").toLongLong(), 4);
    EXPECT_EQ(fields.value("mean").toDouble(), 2.5);
    // This is the population variance: the squared distances from 2.5 are 2.25, 0.25, 0.25 and
    // 2.25, their sum 5 is divided by 4, not by 3. The standard deviation is its root, about
    // 1.118.
    EXPECT_EQ(fields.value("variance").toDouble(), 1.25);
    EXPECT_NEAR(fields.value("stddev").toDouble(), 1.118, 0.001);
    // The percentiles are taken from the series without interpolation. The results fit an index of
    // p * (n - 1) with the fraction cut off: 0.75 * 3 = 2.25 and 0.95 * 3 = 2.85 both give index
    // 2, which holds 3.
    EXPECT_EQ(fields.value("p75").toDouble(), 3);
    EXPECT_EQ(fields.value("p90").toDouble(), 3);
    EXPECT_EQ(fields.value("p95").toDouble(), 3);
    EXPECT_EQ(fields.size(), 10);
    // Taking a sample empties the series, so each sample covers only the values set since the one
    // before.
    EXPECT_EQ(metric.seriesSize(), 0);

    // Nothing since the last sample: zeros and count 0.
    metric.createSamplePoint();
    ASSERT_EQ(samples.count(), 2);
    const FieldMap empty = samples.at(1).at(2).value<FieldMap>();
    for (auto it = empty.cbegin(); it != empty.cend(); ++it)
        EXPECT_EQ(it.value().toDouble(), 0) << it.key().toStdString();
}

TEST_F(MetricsTest, HistogramMedianAndPercentileEdges)
{
    struct Case {
        QList<double> values;
        QList<double> percentiles;
        double median;
        FieldMap expected;
    };
    // NaN fails every ordered comparison, so a plain range check lets it through. The last case
    // expects it to count as 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Percentiles are limited to 0..1 before both the lookup and the naming of the key. In the
    // third case 1.5 becomes 1, giving key p100 and the largest value 4, and -0.2 becomes 0,
    // giving p0 and the smallest value 1. An odd number of values has its middle one as median, an
    // even number the mean of the middle two.
    const Case cases[] = {
        { { 7 }, { 0.5 }, 7, { { "p50", 7.0 } } },
        { { 5, 1, 3 }, { 0.5 }, 3, { { "p50", 3.0 } } },
        { { 1, 2, 3, 4 }, { 1.5, -0.2 }, 2.5, { { "p100", 4.0 }, { "p0", 1.0 } } },
        { { 1, 2 }, { nan }, 1.5, { { "p0", 1.0 } } },
    };
    for (const Case& c : cases) {
        HistogramMetrics metric;
        metric.setMeasurement("h");
        metric.setPercentiles(c.percentiles);
        for (double v : c.values)
            metric.setValue(v);
        QSignalSpy samples(&metric, &EventMetrics::samplePoint);
        metric.createSamplePoint();
        ASSERT_EQ(samples.count(), 1);
        const FieldMap fields = samples.at(0).at(2).value<FieldMap>();
        EXPECT_EQ(fields.value("median").toDouble(), c.median);
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it)
            EXPECT_EQ(fields.value(it.key()), it.value()) << it.key().toStdString();
    }
}

TEST_F(MetricsTest, EarlierPercentileKeysStayWithTheirLastValues)
{
    HistogramMetrics metric;
    metric.setMeasurement("h");
    metric.setValue(1);
    metric.setValue(9);
    // This sample leaves p75, p90 and p95 at 1, since 0.95 * (2 - 1) cuts down to index 0 of {1,
    // 9}. The statistics are kept in the metric between samples, so keys that are no longer
    // configured are sent again with these old values.
    metric.createSamplePoint();
    QSignalSpy changed(&metric, &HistogramMetrics::percentilesChanged);
    metric.setPercentiles({ 0.5 });
    metric.setPercentiles({ 0.5 });
    EXPECT_EQ(changed.count(), 1);
    metric.setValue(4);
    QSignalSpy samples(&metric, &EventMetrics::samplePoint);
    metric.createSamplePoint();
    const FieldMap fields = samples.at(0).at(2).value<FieldMap>();
    EXPECT_EQ(fields.value("p50").toDouble(), 4);
    EXPECT_EQ(fields.value("p75").toDouble(), 1);
    EXPECT_EQ(fields.value("p90").toDouble(), 1);
    EXPECT_EQ(fields.value("p95").toDouble(), 1);
}

TEST_F(MetricsTest, StatisticsOverwriteDeclaredFieldsOfTheSameName)
{
    HistogramMetrics metric;
    metric.setMeasurement("h");
    // The declared 100 loses to the computed 2 because the statistics go into the map after the
    // declared fields. A field with a name of its own, such as "extra", passes through unchanged.
    field(metric, "max", 100);
    field(metric, "extra", "x");
    metric.setValue(2);
    QSignalSpy samples(&metric, &EventMetrics::samplePoint);
    metric.createSamplePoint();
    const FieldMap fields = samples.at(0).at(2).value<FieldMap>();
    EXPECT_EQ(fields.value("max").toDouble(), 2);
    EXPECT_EQ(fields.value("extra"), "x");
}

TEST_F(MetricsTest, HistogramValueJoinsTheSeriesEveryTimeButNotifiesOnChange)
{
    HistogramMetrics metric;
    QSignalSpy changed(&metric, &HistogramMetrics::valueChanged);
    metric.setValue(2);
    metric.setValue(2);
    metric.setValue(0);
    EXPECT_EQ(metric.seriesSize(), 3);
    // The first 2 and the final 0 are changes, the repeated 2 is not, although it still counts in
    // the series.
    EXPECT_EQ(changed.count(), 2);
    // Without a measurement the statistics are computed, the series emptied and nothing sent.
    metric.createSamplePoint();
    EXPECT_EQ(metric.seriesSize(), 0);
    EXPECT_EQ(metric.extraFields().value("count").toLongLong(), 3);
}

TEST_F(MetricsTest, ForcedFieldOfAHistogramRunsTheHistogramSample)
{
    HistogramMetrics metric;
    metric.setMeasurement("h");
    MetricsField* f = field(metric, "f", 0);
    f->setForceSampleOnChange(true);
    metric.setValue(8);
    QSignalSpy samples(&metric, &EventMetrics::samplePoint);
    // The forced sample must go through the histogram's own createSamplePoint. If only the event
    // part ran, the sample would have no "max" and the 8 would stay in the series.
    f->setValue(1);
    ASSERT_EQ(samples.count(), 1);
    EXPECT_EQ(samples.at(0).at(2).value<FieldMap>().value("max").toDouble(), 8);
    EXPECT_EQ(metric.seriesSize(), 0);
}

TEST_F(MetricsTest, GaugeIntervalIsClampedAndTheTimerFollowsEnabled)
{
    struct Case {
        int set;
        int expected;
    };
    // The smallest interval is 1, so 0 and negative values are raised to it, and larger ones are
    // kept as they are.
    for (const Case& c : { Case { 0, 1 }, Case { -50, 1 }, Case { 1, 1 }, Case { 250, 250 } }) {
        GaugeMetrics gauge;
        gauge.setInterval(c.set);
        EXPECT_EQ(gauge.interval(), c.expected) << c.set;
    }
    HistogramMetrics histogram;
    EXPECT_EQ(histogram.interval(), 10000);
    EXPECT_EQ(histogram.percentiles(), (QList<double> { 0.75, 0.9, 0.95 }));
    EXPECT_EQ(histogram.percentilePrefix(), "p");

    GaugeMetrics gauge;
    QSignalSpy intervalChanged(&gauge, &GaugeMetrics::intervalChanged);
    // Writes the value a new gauge already has, so no change is announced.
    gauge.setInterval(10000);
    EXPECT_EQ(intervalChanged.count(), 0);
    EXPECT_FALSE(gauge.timerActive());
    gauge.setEnabled(true);
    EXPECT_TRUE(gauge.timerActive());
    gauge.setEnabled(false);
    EXPECT_FALSE(gauge.timerActive());
}

TEST_F(MetricsTest, EnabledHistogramSamplesOnItsTimer)
{
    HistogramMetrics metric;
    metric.setMeasurement("h");
    metric.setInterval(5);
    // Set before the timer starts, so the first tick is sure to find this value. The second tick
    // finds an emptied series and still sends a sample, with count 0.
    metric.setValue(1);
    QSignalSpy samples(&metric, &EventMetrics::samplePoint);
    metric.setEnabled(true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return samples.count() >= 2; }));
    EXPECT_EQ(samples.at(0).at(2).value<FieldMap>().value("count").toLongLong(), 1);
    EXPECT_EQ(samples.at(1).at(2).value<FieldMap>().value("count").toLongLong(), 0);
    metric.setEnabled(false);
    const qsizetype stopped = samples.count();
    testsupport::drainEvents(3);
    // Sleeps for four intervals of 5 ms and then handles events again. A timer that was still
    // running would have fired by then and raised the count.
    QThread::msleep(20);
    testsupport::drainEvents(3);
    EXPECT_EQ(samples.count(), stopped);
}

TEST_F(MetricsTest, TagAndFieldSettersNotifyOnChangesOnly)
{
    MetricsTag t;
    QSignalSpy tagName(&t, &MetricsTag::nameChanged);
    QSignalSpy tagValue(&t, &MetricsTag::valueChanged);
    t.setName("a");
    t.setName("a");
    t.setValue("v");
    t.setValue("v");
    EXPECT_EQ(tagName.count(), 1);
    EXPECT_EQ(tagValue.count(), 1);
    MetricsField f;
    EXPECT_FALSE(f.value().isValid());
    QSignalSpy force(&f, &MetricsField::forceSampleOnChangeChanged);
    f.setForceSampleOnChange(true);
    f.setForceSampleOnChange(true);
    EXPECT_EQ(force.count(), 1);
}

} // namespace

namespace {

TEST_F(MetricsTest, ElementsDeclaredInsideAMetricInQmlAreItsTagsAndFields)
{
    // The types have to be registered before the component is created, or the import in the
    // document cannot be resolved.
    libkelo::registerRoomTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import ruzazu 1.0\n"
                      "EventMetrics { measurement: 'm'\n"
                      "  MetricsTag { name: 'a'; value: 'x' }\n"
                      "  MetricsField { name: 'f'; value: 1 }\n"
                      "  MetricsField { name: 'g'; value: 'y' } }",
        QUrl("qrc:/metrics/document.qml"));
    // The caller owns what create returns. Declared after engine and component, the object is also
    // destroyed before them.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto* metric = qobject_cast<EventMetrics*>(object.get());
    ASSERT_NE(metric, nullptr);
    // Tags and fields share one list: one tag and two fields make three.
    EXPECT_EQ(metric->dataCount(), 3);
    QSignalSpy samples(metric, &EventMetrics::samplePoint);
    // Called by name through the meta-object, the way QML would reach it, so the method has to
    // stay invokable.
    QMetaObject::invokeMethod(metric, "createSamplePoint");
    ASSERT_EQ(samples.count(), 1);
    EXPECT_EQ(samples.at(0).at(1).value<TagMap>(), (TagMap { { "a", "x" } }));
    EXPECT_EQ(samples.at(0).at(2).value<FieldMap>(), (FieldMap { { "f", 1 }, { "g", "y" } }));
}

} // namespace
