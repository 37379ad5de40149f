// The camera picture's machine-learning background filter as the camera
// handler uses it. The filter itself (MLBackgroundFilter), with OpenCV and the
// segmentation models, is a library of its own, libkelo_mlfilter.so beside the
// code of this one, opened the first time a filter is made: a run of the
// client that never filters a picture never loads OpenCV or what it needs.
#pragma once

#include "video/filter/ml_background_filter_settings.h"
#include "video/video_frame_transforms.h"

#include <QObject>
#include <QString>
#include <QVideoFrame>

class BackgroundFilter : public QObject {
    Q_OBJECT

public:
    using Config = MLBackgroundFilterSettings::Config;

    explicit BackgroundFilter(QObject* parent = nullptr);
    ~BackgroundFilter() override;

    virtual void setConfig(const Config& config) = 0;
    virtual const Config& config() const = 0;
    // The filtered frame, or |frame| itself when nothing is done or the
    // picture cannot be filtered.
    virtual QVideoFrame processFrame(const QVideoFrame& frame, const VideoFrameTransforms& transforms) = 0;

    // A new filter, or null when the filter's library cannot be opened (the
    // reason is logged once and kept in loadError()).
    static BackgroundFilter* create(QObject* parent);
    static QString loadError();
    // The file create() opens; empty when the folder of this code is unknown.
    static QString libraryPath();
};

// The filter library's one entry point, an extern "C" function looked up by name.
using CreateBackgroundFilterFunction = BackgroundFilter* (*)(QObject* parent);
inline constexpr char kCreateBackgroundFilterSymbol[] = "corvane_create_background_filter";
