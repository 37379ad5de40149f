// What a metric's sample points go to: any object that implements
// processSamplePoint.
#pragma once

#include "room/metrics_maps.h"
#include "room/metrics_tag_collector.h"

namespace metrics {

class MetricsReceiver : public MetricsTagCollector {
    Q_OBJECT

public:
    using MetricsTagCollector::MetricsTagCollector;

public slots:
    virtual void processSamplePoint(QString measurementName, TagMap tags, FieldMap fields) = 0;
};

} // namespace metrics
