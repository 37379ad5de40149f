// The statistics record of one media stream. Only its type exists so far: the
// upstream handlers name it as a property that no record is attached to; the
// participants' downstream media fill it in.
#pragma once

#include <QObject>

class MediaStatistics : public QObject {
    Q_OBJECT

public:
    explicit MediaStatistics(QObject* parent = nullptr);
    ~MediaStatistics() override;
};
