// The coloured border around a screen that is being shared: a frameless,
// translucent widget window over the whole screen, above other windows, on
// every desktop, transparent to input and never focused. It follows the
// screen chosen by index as screens come and go. Other programs that capture
// the screen see the border; the client's own capture leaves it out.
#pragma once

#include "bordered_frame.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class ZentraScreenFrame : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int borderSize READ borderSize WRITE setBorderSize NOTIFY borderSizeChanged)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY opacityChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int screenIndex READ screenIndex WRITE setScreenIndex NOTIFY screenIndexChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)

public:
    static constexpr int retryInterval = 100;
    static constexpr int maxRetries = 10;

    explicit ZentraScreenFrame(QObject* parent = nullptr);
    ~ZentraScreenFrame() override;

    int borderSize() const;
    void setBorderSize(int size);
    double opacity() const;
    void setOpacity(double opacity);
    QColor color() const;
    void setColor(const QColor& color);
    int screenIndex() const { return m_screenIndex; }
    void setScreenIndex(int index);
    QString title() const;
    void setTitle(const QString& title);

    utils::BorderedFrame* frame() const { return m_frame.get(); }
    QScreen* trackedScreen() const { return m_trackedScreen; }

public slots:
    void updateFramePosition(int retryCount);
    void updateFramePosition() { updateFramePosition(0); }

signals:
    void borderSizeChanged(int size);
    void opacityChanged(double opacity);
    void colorChanged(QColor color);
    void screenIndexChanged();
    void titleChanged(QString title);

private:
    void place();

    std::unique_ptr<utils::BorderedFrame> m_frame;
    int m_screenIndex = -1;
    QPointer<QScreen> m_trackedScreen;
};
