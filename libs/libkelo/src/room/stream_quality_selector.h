// The video quality one participant's video downstream asks for. Views that
// show the participant hold a count on the medium or the high counter (through
// scoped guards); the selector turns the two counters into one quality and
// announces every change, which the participant's medium hands on to the
// stream's requested quality.
#pragma once

#include "core/ref_counter.h"
#include "transport/media_stream.h"

#include <QObject>
#include <QString>

class StreamQualitySelector : public QObject {
    Q_OBJECT
    Q_PROPERTY(RefCounter* mediumQualityRefCounter READ mediumQualityRefCounter CONSTANT)
    Q_PROPERTY(RefCounter* highQualityRefCounter READ highQualityRefCounter CONSTANT)
    Q_PROPERTY(StreamQuality::Type streamQuality READ streamQuality NOTIFY streamQualityChanged)
    Q_PROPERTY(QString debugName READ debugName NOTIFY debugNameChanged)

public:
    explicit StreamQualitySelector(QObject* parent = nullptr);
    ~StreamQualitySelector() override;

    RefCounter* mediumQualityRefCounter() { return &m_mediumCounter; }
    RefCounter* highQualityRefCounter() { return &m_highCounter; }
    StreamQuality::Type streamQuality() const { return m_quality; }
    // Shown by the debugging menu; this build names no forced quality, so it is always empty.
    QString debugName() const { return QString(); }

public slots:
    // Offered by the debugging menu; no quality is forced in this build.
    void debugNextForcedQuality();

signals:
    void streamQualityChanged(StreamQuality::Type quality);
    void debugNameChanged();

private:
    void decide();

    RefCounter m_mediumCounter;
    RefCounter m_highCounter;
    StreamQuality::Type m_quality = StreamQuality::LowQuality;
};
