/*
 * Lets scripts copy and convert picture matrices. clone() returns a new script object, while
 * copyTo() and convertTo() write into a wrapper the script already holds and announce the change
 * from that wrapper.
 */
#include "video/filter/cv_mat_wrapper.h"

#include "flog.h"

#include <QJSEngine>

CVMatWrapper::CVMatWrapper(cv::Mat mat)
    : m_mat(std::move(mat))
{
}

CVMatWrapper* CVMatWrapper::fromValue(const QJSValue& value)
{
    // A QObject of another class also gives null, through the cast.
    return value.isQObject() ? qobject_cast<CVMatWrapper*>(value.toQObject()) : nullptr;
}

QJSValue CVMatWrapper::clone() const
{
    QJSEngine* engine = qjsEngine(this);
    if (!engine) {
        FLOG_DEBUG << "QJSValue CVMatWrapper::clone() const"
                   << "No engine associated!" << flog::makeField("obj", this);
        return QJSValue(QJSValue::UndefinedValue);
    }
    // cv::Mat's own copy shares pixels, so the matrix is cloned before it is wrapped.
    return engine->newQObject(new CVMatWrapper(m_mat.clone()));
}

void CVMatWrapper::copyTo(QJSValue dstValue) const
{
    CVMatWrapper* destination = fromValue(dstValue);
    if (!destination) {
        FLOG_CRITICAL << "void CVMatWrapper::copyTo(QJSValue)"
                      << "Don't call me without a valid"
                      << "dst"
                      << "CVMat argument!";
        return;
    }
    m_mat.copyTo(destination->m_mat);
    // The signal comes from the destination, whose properties are the ones that changed.
    emit destination->sizeChanged();
}

void CVMatWrapper::convertTo(QJSValue dstValue, int rtype, double alpha, double beta) const
{
    CVMatWrapper* destination = fromValue(dstValue);
    if (!destination) {
        FLOG_CRITICAL << "void CVMatWrapper::convertTo(QJSValue, const int, const double, const double) const"
                      << "Don't call me without a valid"
                      << "dst"
                      << "CVMat argument!";
        return;
    }
    // Results saturate: 200 with alpha 2 becomes 255 in 8 bits.
    m_mat.convertTo(destination->m_mat, rtype, alpha, beta);
    emit destination->sizeChanged();
}
