// A picture matrix handed to an image-processing script: its size and type,
// copies and conversions into another wrapper. The engine a wrapper was made
// a script object of owns it.
#pragma once

#include <QJSValue>
#include <QObject>
#include <opencv2/core/mat.hpp>

class CVMatWrapper : public QObject {
    Q_OBJECT
    Q_PROPERTY(int width READ width NOTIFY sizeChanged)
    Q_PROPERTY(int height READ height NOTIFY sizeChanged)
    Q_PROPERTY(int type READ type NOTIFY sizeChanged)
    Q_PROPERTY(int channels READ channels NOTIFY sizeChanged)
    Q_PROPERTY(int total READ total NOTIFY sizeChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY sizeChanged)

public:
    explicit CVMatWrapper(cv::Mat mat = {});

    cv::Mat& mat() { return m_mat; }
    const cv::Mat& mat() const { return m_mat; }

    // A wrapper of a deep copy in the same engine; undefined without one.
    Q_INVOKABLE QJSValue clone() const;
    Q_INVOKABLE void copyTo(QJSValue dstValue) const;
    Q_INVOKABLE void convertTo(QJSValue dstValue, int rtype, double alpha = 1.0, double beta = 0.0) const;
    Q_INVOKABLE bool empty() const { return m_mat.empty(); }
    Q_INVOKABLE int width() const { return m_mat.cols; }
    Q_INVOKABLE int height() const { return m_mat.rows; }
    Q_INVOKABLE int type() const { return m_mat.type(); }
    Q_INVOKABLE int channels() const { return m_mat.channels(); }
    Q_INVOKABLE int total() const { return static_cast<int>(m_mat.total()); }

    // The wrapper |value| holds, or null.
    static CVMatWrapper* fromValue(const QJSValue& value);

signals:
    void sizeChanged();

private:
    cv::Mat m_mat;
};
