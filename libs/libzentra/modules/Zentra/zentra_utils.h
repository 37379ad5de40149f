// The UI library's native helpers for QML, one instance per QML engine (the
// engine makes it on first use and owns it): the pointer position as a
// bindable property, the primary screen and the bounding rectangle of its
// virtual desktop, safe-area margins, the clipboard, rich-text flattening,
// operating-system facts and version tests, a compressed Base64 codec for
// strings, and a few fixed values. An instance made while another lives logs a
// warning and works all the same.
#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class ZentraUtils : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QPoint cursorPos READ cursorPos NOTIFY cursorPosChanged)
    Q_PROPERTY(QRect virtualScreenGeometry READ virtualScreenGeometry WRITE setVirtualScreenGeometry NOTIFY
            virtualScreenGeometryChanged)
    Q_PROPERTY(QMargins safeAreaMargins READ safeAreaMargins WRITE setSafeAreaMargins NOTIFY safeAreaMarginsChanged)
    Q_PROPERTY(QScreen* primaryScreen READ primaryScreen WRITE storePrimaryScreen NOTIFY primaryScreenChanged)
    Q_PROPERTY(bool isWasmOSMac READ isWasmOSMac CONSTANT)
    Q_PROPERTY(bool isWasmOSWin READ isWasmOSWin CONSTANT)
    Q_PROPERTY(QString wasmUserAgent READ wasmUserAgent CONSTANT)
    Q_PROPERTY(double minAnimationSpeedFactor READ minAnimationSpeedFactor CONSTANT)
    Q_PROPERTY(double animationSpeedFactor READ animationSpeedFactor WRITE setAnimationSpeedFactor NOTIFY
            animationSpeedFactorChanged)
    Q_PROPERTY(bool themeHasDarkBackground READ themeHasDarkBackground WRITE setThemeHasDarkBackground NOTIFY
            themeHasDarkBackgroundChanged)

public:
    static constexpr int cursorPollInterval = 160;
    static constexpr int geometryPollInterval = 500;
    // A compressed text that claims more than this is refused before anything is allocated.
    static constexpr qint64 maxUncompressedSize = 64 * 1024 * 1024;

    explicit ZentraUtils(QObject* parent = nullptr);
    ~ZentraUtils() override;

    QPoint cursorPos() const;
    QRect virtualScreenGeometry() const { return m_virtualScreenGeometry; }
    void setVirtualScreenGeometry(const QRect& rect);
    QMargins safeAreaMargins() const { return m_safeAreaMargins; }
    void setSafeAreaMargins(const QMargins& margins);
    QScreen* primaryScreen() const { return m_primaryScreen; }
    // Stores the screen without following it; setPrimaryScreen() does the full change.
    void storePrimaryScreen(QScreen* screen);
    bool isWasmOSMac() const { return false; }
    bool isWasmOSWin() const { return false; }
    QString wasmUserAgent() const { return QString(); }
    double minAnimationSpeedFactor() const { return 0.06; }
    double animationSpeedFactor() const { return m_animationSpeedFactor; }
    // Accepted and ignored: the factor stays 1.0.
    void setAnimationSpeedFactor(double factor);
    bool themeHasDarkBackground() const { return m_themeHasDarkBackground; }
    void setThemeHasDarkBackground(bool dark);

    Q_INVOKABLE void copyToClipboard(const QString& text);
    // Leaves only the plain text on a clipboard that holds HTML.
    Q_INVOKABLE void convertClipboardHtmlToPlainText();
    // Kernel name, processor architecture and kernel release, such as "linux x86_64 6.1.0-18-amd64".
    Q_INVOKABLE QString getOSInfo() const;
    Q_INVOKABLE QString getLanguageTag(const QString& lang) const;
    // Whether |geometry|, shrunk by |offset| on each side, meets the available area of a screen.
    Q_INVOKABLE bool virtualScreenContainsGeometry(const QRect& geometry, int offset) const;
    // Whether |item| is a strict ancestor of |deepChild|.
    Q_INVOKABLE bool hasItemAsAncestor(QQuickItem* item, QQuickItem* deepChild) const;
    // The characters of the HTML without formatting; paragraph and line breaks stay U+2029 and
    // U+2028. Nothing the HTML refers to (images, style sheets) is loaded.
    Q_INVOKABLE QString htmlToRawText(const QString& richText) const;
    Q_INVOKABLE void updateSafeAreaMargins(QQuickWindow* window);
    // UTF-8, compressed at level 9 behind a 4-byte big-endian length, in standard Base64.
    Q_INVOKABLE QString compressStringWithBase64(const QString& string) const;
    // The inverse; anything that is not such a text gives an empty string.
    Q_INVOKABLE QString uncompressStringWithBase64(const QString& string) const;
    // Always false here.
    Q_INVOKABLE bool isMacOSVersionOrNewer(int majorVersion, int minorVersion) const;
    Q_INVOKABLE bool isOSVersionOrNewer(int majorVersion, int minorVersion) const;

    // Whether |geometry|, shrunk by |offset| on each side, meets one of |areas|.
    static bool meetsArea(const QRect& geometry, int offset, const QList<QRect>& areas);

public slots:
    void updateCursorPosition();
    void setPrimaryScreen(QScreen* screen);
    void updateVirtualGeometry();
    void updateSafeAreaMargins(const QMargins& margins);

signals:
    void cursorPosChanged();
    void virtualScreenGeometryChanged(QRect rect);
    void safeAreaMarginsChanged(QMargins margins);
    void primaryScreenChanged(QScreen* screen);
    void animationSpeedFactorChanged();
    void themeHasDarkBackgroundChanged(bool dark);
    void clipboardDataChanged();

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    // Polls the pointer while something (a binding, a connection) listens to
    // cursorPosChanged; nothing else reads the polled position.
    void followCursorListeners();

    QPointer<QScreen> m_primaryScreen;
    QRect m_virtualScreenGeometry;
    QPoint m_polledCursorPos;
    // Children of this object, named "cursorPoll" and "geometryPoll".
    QTimer m_cursorPollTimer;
    QTimer m_geometryPollTimer;
    double m_animationSpeedFactor = 1.0;
    QMargins m_safeAreaMargins;
    bool m_themeHasDarkBackground = false;
};
