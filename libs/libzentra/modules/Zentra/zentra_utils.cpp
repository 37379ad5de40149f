/*
 * Supplies QML with pointer, screen, clipboard, text and system helpers built on QGuiApplication.
 * The constructor takes a first snapshot of the primary screen, its virtual geometry and the
 * pointer, then leaves updates to signals and two timers. The geometry timer runs for the object's
 * whole life, the cursor timer only while cursorPosChanged has receivers. Most stored values pass
 * through setters that compare before they emit, so polling an unchanged desktop stays silent. The
 * conversion and test methods keep no state of their own.
 */
#include "zentra_utils.h"

#include "flog.h"
#include "utils.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLocale>
#include <QMetaMethod>
#include <QMimeData>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSysInfo>
#include <QTextDocument>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <qpa/qplatformwindow.h>
#include <sys/utsname.h>

namespace {

// The instances alive in the process (GUI thread only); each QML engine makes one of its own.
int s_liveInstances = 0;

// A document that loads none of the resources the HTML names: flattening a
// text must neither read files nor wait for anything.
class ResourcelessDocument : public QTextDocument {
protected:
    QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};

// deflate expands at most about 1032 times, so a stream of n bytes holds no more than this.
constexpr qint64 maxInflatedSize(qint64 compressedBytes) { return compressedBytes * 1032 + 1024; }

// Folds several spellings of one processor family into one: "i386" to "i686" all give "i386" and
// "amd64" gives "x86_64", while a name such as "aarch64" passes unchanged.
QString architecture(const QString& machine)
{
    if (machine.size() == 4 && machine.startsWith(QLatin1Char('i')) && machine.endsWith(QLatin1String("86")))
        return QStringLiteral("i386");
    if (machine == QLatin1String("amd64"))
        return QStringLiteral("x86_64");
    return machine;
}

} // namespace

ZentraUtils::ZentraUtils(QObject* parent)
    : QObject(parent)
    , m_cursorPollTimer(this)
    , m_geometryPollTimer(this)
{
    m_cursorPollTimer.setObjectName(QStringLiteral("cursorPoll"));
    m_geometryPollTimer.setObjectName(QStringLiteral("geometryPoll"));
    // The test sees the count before this instance joins it: the first one finds 0 and stays
    // quiet, a second one logs alive = 1.
    if (s_liveInstances++ > 0)
        FLOG_WARNING << "there's already an instance of ZentraUtils" << flog::makeField("obj", this)
                     << flog::makeField("alive", s_liveInstances - 1);

    // primaryScreenChanged tells only of later changes, so the current screen is taken by hand,
    // and before updateVirtualGeometry(), which reads from it.
    setPrimaryScreen(QGuiApplication::primaryScreen());
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &ZentraUtils::clipboardDataChanged);
    updateVirtualGeometry();
    m_polledCursorPos = QCursor::pos();

    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &ZentraUtils::setPrimaryScreen);
    connect(&m_geometryPollTimer, &QTimer::timeout, this, &ZentraUtils::updateVirtualGeometry);
    connect(&m_cursorPollTimer, &QTimer::timeout, this, &ZentraUtils::updateCursorPosition);
    // The cursor timer gets its interval but is not started; followCursorListeners() does that
    // when somebody listens.
    m_cursorPollTimer.setInterval(cursorPollInterval);
    m_geometryPollTimer.start(geometryPollInterval);
}

ZentraUtils::~ZentraUtils() { --s_liveInstances; }

// Reads the live position, not m_polledCursorPos, so a read between two ticks is not up to 160 ms
// old.
QPoint ZentraUtils::cursorPos() const { return QCursor::pos(); }

void ZentraUtils::setVirtualScreenGeometry(const QRect& rect)
{
    // The geometry poll ends here twice a second; without this test each tick would re-evaluate
    // the bindings on an unchanged rectangle.
    if (rect == m_virtualScreenGeometry)
        return;
    m_virtualScreenGeometry = rect;
    emit virtualScreenGeometryChanged(rect);
}

void ZentraUtils::setSafeAreaMargins(const QMargins& margins)
{
    if (margins == m_safeAreaMargins)
        return;
    m_safeAreaMargins = margins;
    emit safeAreaMarginsChanged(margins);
}

void ZentraUtils::storePrimaryScreen(QScreen* screen)
{
    if (screen == m_primaryScreen)
        return;
    m_primaryScreen = screen;
    emit primaryScreenChanged(screen);
}

void ZentraUtils::setAnimationSpeedFactor(double) { }

void ZentraUtils::setThemeHasDarkBackground(bool dark)
{
    if (dark == m_themeHasDarkBackground)
        return;
    m_themeHasDarkBackground = dark;
    emit themeHasDarkBackgroundChanged(dark);
}

void ZentraUtils::connectNotify(const QMetaMethod& signal)
{
    if (signal == QMetaMethod::fromSignal(&ZentraUtils::cursorPosChanged))
        followCursorListeners();
}

void ZentraUtils::disconnectNotify(const QMetaMethod& signal)
{
    // (An invalid method: a disconnection from every signal.) A receiver that
    // goes away says so before its connection goes: counted afterwards.
    if (!signal.isValid() || signal == QMetaMethod::fromSignal(&ZentraUtils::cursorPosChanged))
        QMetaObject::invokeMethod(
            this, [this] { followCursorListeners(); }, Qt::QueuedConnection);
}

// Brings the timer in line with the present number of receivers. Repeated calls do no harm, since
// nothing happens when the two already agree.
void ZentraUtils::followCursorListeners()
{
    // Connections may come in other threads; the timer lives in this one.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this] { followCursorListeners(); }, Qt::QueuedConnection);
        return;
    }
    // The receivers are counted afresh, not tallied by connects and disconnects: if one listener
    // leaves and another joins before the queued call runs, the count is 1 and the timer simply
    // runs on.
    const bool listened = receivers(SIGNAL(cursorPosChanged())) > 0;
    // Starting an active QTimer restarts its interval, so without this return every new listener
    // would push the next tick back.
    if (listened == m_cursorPollTimer.isActive())
        return;
    if (listened) {
        // A listener reads the live position as it connects: changes count from here.
        m_polledCursorPos = QCursor::pos();
        m_cursorPollTimer.start();
    } else {
        m_cursorPollTimer.stop();
    }
}

void ZentraUtils::updateCursorPosition()
{
    const QPoint pos = QCursor::pos();
    if (pos == m_polledCursorPos)
        return;
    m_polledCursorPos = pos;
    emit cursorPosChanged();
}

void ZentraUtils::setPrimaryScreen(QScreen* screen)
{
    if (screen == m_primaryScreen)
        return;
    // The QPointer is null once the old screen is destroyed, so only a living one is disconnected.
    // Its geometry changes would otherwise go on calling updateVirtualGeometry().
    if (m_primaryScreen)
        disconnect(m_primaryScreen, nullptr, this, nullptr);
    m_primaryScreen = screen;
    emit primaryScreenChanged(screen);
    if (screen)
        connect(screen, &QScreen::virtualGeometryChanged, this, &ZentraUtils::updateVirtualGeometry);
}

void ZentraUtils::updateVirtualGeometry()
{
    // Without a primary screen the last known rectangle stays in place.
    if (!m_primaryScreen)
        return;
    setVirtualScreenGeometry(m_primaryScreen->virtualGeometry());
}

void ZentraUtils::updateSafeAreaMargins(const QMargins& margins)
{
    // Unlike setSafeAreaMargins(), this slot emits on every call, equal margins included.
    m_safeAreaMargins = margins;
    emit safeAreaMarginsChanged(margins);
}

void ZentraUtils::updateSafeAreaMargins(QQuickWindow* window)
{
    // A window has a platform handle only once it has been created; before that the stored margins
    // stay as they are.
    if (!window || !window->handle())
        return;
    updateSafeAreaMargins(window->handle()->safeAreaMargins());
}

void ZentraUtils::copyToClipboard(const QString& text) { utils::copyToClipboard(text); }

void ZentraUtils::convertClipboardHtmlToPlainText()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    const QMimeData* data = clipboard->mimeData();
    if (!data || !data->hasHtml())
        return;
    // text() is read out before setText() replaces the clipboard's data. The change signal that
    // follows finds no HTML left, so a handler that calls this method again stops at the test
    // above.
    clipboard->setText(clipboard->text());
}

QString ZentraUtils::getOSInfo() const
{
    struct utsname name;
    // On failure the release part stays empty but its separator remains, as in "unknown x86_64 ".
    if (uname(&name) != 0)
        return QStringLiteral("unknown ") + QSysInfo::buildCpuArchitecture() + QLatin1Char(' ');
    return QString::fromLocal8Bit(name.sysname).toLower() + QLatin1Char(' ')
        + architecture(QString::fromLocal8Bit(name.machine)) + QLatin1Char(' ') + QString::fromLocal8Bit(name.release);
}

QString ZentraUtils::getLanguageTag(const QString& lang) const { return utils::languageTag(QLocale(lang)); }

bool ZentraUtils::virtualScreenContainsGeometry(const QRect& geometry, int offset) const
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return meetsArea(geometry, offset, areas);
}

bool ZentraUtils::meetsArea(const QRect& geometry, int offset, const QList<QRect>& areas)
{
    // isNull() means width and height are both 0. A negative offset would otherwise grow such a
    // rectangle into a real one: -10 makes it 20 by 20.
    if (geometry.isNull())
        return false;
    // In 64 bits: an offset near the ends of int's range must neither wrap nor overflow.
    const qint64 left = qint64(geometry.left()) + offset;
    const qint64 top = qint64(geometry.top()) + offset;
    // QRect's right() is the last column inside, so adding 1 gives an exclusive edge. A 100 wide
    // rectangle at x = 0 with offset 10 spans 10 to 90; with offset 50 it spans 50 to 50 and
    // nothing is left.
    const qint64 right = qint64(geometry.right()) + 1 - offset;
    const qint64 bottom = qint64(geometry.bottom()) + 1 - offset;
    if (right <= left || bottom <= top)
        return false;
    // Edges that merely touch do not count: a span ending at 90 misses an area whose left is 90.
    return std::any_of(areas.begin(), areas.end(), [&](const QRect& area) {
        return !area.isEmpty() && left < qint64(area.right()) + 1 && qint64(area.left()) < right
            && top < qint64(area.bottom()) + 1 && qint64(area.top()) < bottom;
    });
}

bool ZentraUtils::hasItemAsAncestor(QQuickItem* item, QQuickItem* deepChild) const
{
    return item && deepChild && item->isAncestorOf(deepChild);
}

QString ZentraUtils::htmlToRawText(const QString& richText) const
{
    ResourcelessDocument document;
    document.setHtml(richText);
    // toPlainText() would turn the separators into newlines and no-break spaces into ordinary
    // ones; toRawText() keeps them.
    return document.toRawText();
}

QString ZentraUtils::compressStringWithBase64(const QString& string) const
{
    // qCompress() itself writes the length header that uncompressStringWithBase64() checks.
    return QString::fromLatin1(qCompress(string.toUtf8(), 9).toBase64());
}

QString ZentraUtils::uncompressStringWithBase64(const QString& string) const
{
    const QByteArray compressed = QByteArray::fromBase64(string.toUtf8());
    if (compressed.size() < 4)
        return QString();
    const auto byte = [&](int i) { return quint32(quint8(compressed.at(i))); };
    // The bytes 00 00 01 00 claim 256. The casts through quint8 keep bytes above 127 from being
    // sign-extended.
    const qint64 claimed = qint64(byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3));
    if (claimed == 0)
        return QString();
    // This must come before qUncompress(), which allocates by the claimed length. With 24 bytes in
    // all, 20 are stream and can hold at most 20 * 1032 + 1024 = 21664 bytes, so a claim of 30000
    // is refused.
    if (claimed > maxUncompressedSize || claimed > maxInflatedSize(compressed.size() - 4)) {
        FLOG_WARNING << "refused a compressed text larger than it can be" << flog::makeField("claimed", claimed)
                     << flog::makeField("compressed", qint64(compressed.size()));
        return QString();
    }
    // A failed decompression gives an empty array, which never matches, as a claim of 0 has
    // already returned.
    const QByteArray data = qUncompress(compressed);
    // The header is the exact length: anything else is a damaged text.
    if (data.size() != claimed)
        return QString();
    return QString::fromUtf8(data);
}

bool ZentraUtils::isMacOSVersionOrNewer(int, int) const { return false; }

bool ZentraUtils::isOSVersionOrNewer(int majorVersion, int minorVersion) const
{
    return utils::isOsVersionAtLeast(majorVersion, minorVersion, 0);
}
