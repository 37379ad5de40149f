/*
 * Picks the font family, hinting and render type for text. General answers are cached: compute()
 * fills them, and update() replaces them and emits what changed when an override or a platform
 * flag changes. Answers that depend on a size or pixel ratio are worked out per call, and those
 * functions pass the names of the properties they read to zentra::captureProperty(). The automatic
 * family follows the system of the build, while hinting and render type follow the effective flags
 * of ZentraPlatform, so forcing a platform changes the latter but not the former.
 */
#include "zentra_system_font.h"

#include "zentra_binding_capture.h"
#include "zentra_platform.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QQmlEngine>

#include <cmath>
#include <cstdint>

namespace {

Q_LOGGING_CATEGORY(lcQml, "qml")

// The render types of Qt Quick's text elements (Text.QtRendering, Text.NativeRendering).
constexpr int kQtRendering = 0;
constexpr int kNativeRendering = 1;

// What a JavaScript number becomes with "| 0": whole, modulo 2^32, signed.
int toInt32(double value)
{
    // NaN and the infinities become 0, as in JavaScript.
    if (!std::isfinite(value))
        return 0;
    // fmod keeps the sign of the value, so negative results are lifted by 2^32 before the unsigned
    // conversion. 13.9 gives 13, and 4294967295 gives -1.
    const double whole = std::fmod(std::trunc(value), 4294967296.0);
    return int(std::uint32_t(std::int64_t(whole < 0 ? whole + 4294967296.0 : whole)));
}

} // namespace

ZentraSystemFont::ZentraSystemFont(QQmlEngine* engine, ZentraPlatform* platform, const QString& os, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_platform(platform)
    , m_os(os)
{
    // Has to precede compute(), which takes the family from this member when there is no override.
    m_selectedFontFamily = selectFontFamily();
    if (m_platform) {
        // These three flags are the ones compute() reads; a further flag used there needs a
        // connection here.
        for (auto signal : { &ZentraPlatform::osWindowsChanged, &ZentraPlatform::osWasmChanged,
                 &ZentraPlatform::osMacOSChanged })
            connect(m_platform, signal, this, &ZentraSystemFont::update);
    }
    m_values = compute();
}

ZentraSystemFont* ZentraSystemFont::create(QQmlEngine* engine, QJSEngine*)
{
    // The engine's own Platform singleton, so a platform forced from QML reaches the fonts too.
    auto* platform = engine->singletonInstance<ZentraPlatform*>(qmlTypeId("Zentra", 254, 0, "Platform"));
    return new ZentraSystemFont(engine, platform, ZentraPlatform::buildPlatformName());
}

// An empty string removes the override and brings back the automatically selected family.
void ZentraSystemFont::setFontFamilyOverride(const QString& fontFamilyOverride)
{
    if (m_fontFamilyOverride == fontFamilyOverride)
        return;
    m_fontFamilyOverride = fontFamilyOverride;
    emit fontFamilyOverrideChanged();
    update();
}

// Negative values mean no override. 0 is a real one, as it is the number of
// QFont::PreferDefaultHinting.
void ZentraSystemFont::setFontHintingOverride(int fontHintingOverride)
{
    if (m_fontHintingOverride == fontHintingOverride)
        return;
    m_fontHintingOverride = fontHintingOverride;
    emit fontHintingOverrideChanged();
    update();
}

// No update() here, because the factor enters none of the cached values.
void ZentraSystemFont::setFontScaleFactor(double fontScaleFactor)
{
    if (m_fontScaleFactor == fontScaleFactor)
        return;
    m_fontScaleFactor = fontScaleFactor;
    emit fontScaleFactorChanged();
}

void ZentraSystemFont::setForceFallbackFont(bool forceFallbackFont)
{
    if (m_forceFallbackFont == forceFallbackFont)
        return;
    m_forceFallbackFont = forceFallbackFont;
    emit forceFallbackFontChanged();
    // The one input the automatic family depends on after start.
    m_selectedFontFamily = selectFontFamily();
    update();
}

// Other numbers than the two known render types are stored and reported but have no effect; the
// automatic choice applies then.
void ZentraSystemFont::setRenderTypeOverride(int renderTypeOverride)
{
    if (m_renderTypeOverride == renderTypeOverride)
        return;
    m_renderTypeOverride = renderTypeOverride;
    emit renderTypeOverrideChanged();
    update();
}

bool ZentraSystemFont::renderTypeOverridden() const
{
    // Only the render types this Qt knows are overrides.
    return m_renderTypeOverride == kQtRendering || m_renderTypeOverride == kNativeRendering;
}

QString ZentraSystemFont::selectFontFamily() const
{
    // Only Apple's systems choose among the installed families.
    const bool apple = m_os == QLatin1String("osx") || m_os == QLatin1String("ios");
    return _fontFamilyFor(m_os, apple ? QFontDatabase::families() : QStringList());
}

// Without a platform object the three flags are false, which gives default hinting and native
// rendering. Windows and wasm can both be true when Windows is forced in a web build, so the order
// of the tests matters and has to match that in the resolve functions.
ZentraSystemFont::Values ZentraSystemFont::compute() const
{
    const bool windows = m_platform && m_platform->osWindows();
    const bool wasm = m_platform && m_platform->osWasm();
    const bool macOS = m_platform && m_platform->osMacOS();
    Values v;
    v.fontFamily = m_fontFamilyOverride.isEmpty() ? m_selectedFontFamily : m_fontFamilyOverride;
    v.fontHinting = m_fontHintingOverride >= 0 ? m_fontHintingOverride
        : windows || wasm                      ? int(QFont::PreferNoHinting)
                                               : int(QFont::PreferDefaultHinting);
    v.renderType = renderTypeOverridden() ? m_renderTypeOverride
        : macOS || wasm                   ? kQtRendering
                                          : kNativeRendering;
    v.hasVerticalOffsets = windows && v.fontFamily == QLatin1String("Segoe UI");
    // -1 says that no single value fits all sizes on Windows; resolveHintingForSize() gives the
    // one for a size. The render type below uses -1 the same way.
    v.hintingForAnySize = m_fontHintingOverride >= 0 ? m_fontHintingOverride
        : windows                                    ? -1
        : wasm                                       ? int(QFont::PreferNoHinting)
                                                     : int(QFont::PreferDefaultHinting);
    v.renderTypeForAnySize = renderTypeOverridden() ? m_renderTypeOverride
        : macOS || wasm                             ? kQtRendering
        : windows                                   ? -1
                                                    : kNativeRendering;
    return v;
}

// All values are replaced before the first signal, so a handler does not see a mix of old and new
// ones.
void ZentraSystemFont::update()
{
    const Values old = m_values;
    const bool oldSegoe = isSegoeUIFontFamily();
    m_values = compute();
    if (old.fontFamily != m_values.fontFamily)
        emit fontFamilyChanged();
    if (oldSegoe != isSegoeUIFontFamily())
        emit isSegoeUIFontFamilyChanged();
    if (old.fontHinting != m_values.fontHinting)
        emit fontHintingChanged();
    if (old.renderType != m_values.renderType)
        emit renderTypeChanged();
    if (old.hasVerticalOffsets != m_values.hasVerticalOffsets)
        emit hasVerticalOffsetsChanged();
    if (old.hintingForAnySize != m_values.hintingForAnySize)
        emit hintingForAnySizeChanged();
    if (old.renderTypeForAnySize != m_values.renderTypeForAnySize)
        emit renderTypeForAnySizeChanged();
}

// |flag| has to be the exact name of a ZentraPlatform property, since it is looked up at run time;
// an unknown name would simply read as false.
bool ZentraSystemFont::platformIs(const char* flag)
{
    if (!m_platform)
        return false;
    zentra::captureProperty(m_engine, m_platform, flag);
    return m_platform->property(flag).toBool();
}

void ZentraSystemFont::captureOwn(const char* name) { zentra::captureProperty(m_engine, this, name); }

// Outside the web build the colour is returned as it came. There it gets an alpha of 0.99, and a
// value that holds no valid colour is first read as a colour name.
QVariant ZentraSystemFont::getSystemTextAnchorOrSelectionColor(const QVariant& color)
{
    if (!platformIs("osWasm"))
        return color;
    // (A tint with a transparent colour is the colour itself, also for a colour name.)
    QColor value = color.value<QColor>();
    if (!value.isValid())
        value = QColor(color.toString());
    value.setAlphaF(0.99f);
    return QVariant::fromValue(value);
}

int ZentraSystemFont::getSystemTextVerticalCenterOffset(double size)
{
    // Named before the test below, which can end at the platform flag without looking at the
    // family.
    captureOwn("isSegoeUIFontFamily");
    if (!platformIs("osWindows") || !isSegoeUIFontFamily())
        return 0;
    // The fraction is cut off, not rounded: 14.8 uses the entry for 14, which is 0.
    const int pixels = toInt32(size);
    if (pixels <= 11)
        return 0;
    if (pixels >= 32)
        return -2;
    //                                 12  13  14  15  16  17  18  19  20  21  22  23  24  25  26  27  28  29  30  31
    static constexpr int offsets[] = { -1, -1, 0, -1, -1, -1, -1, -2, -2, -2, -1, -1, -2, -1, -1, -2, -2, -2, -2, -1 };
    // The two returns above leave 12 to 31, which maps to the 20 entries 0 to 19; size 19 reads
    // entry 7, -2.
    return offsets[pixels - 12];
}

int ZentraSystemFont::resolveHintingForSize(double pixelSize, double windowDevicePixelRatio)
{
    captureOwn("fontHintingOverride");
    if (m_fontHintingOverride >= 0)
        return m_fontHintingOverride;
    if (platformIs("osWindows")) {
        if (windowDevicePixelRatio > 1.0)
            return QFont::PreferNoHinting;
        // On a Windows screen with a ratio of 1, 13.9 still counts as 13 and gets full hinting,
        // while 14 gets none.
        return toInt32(pixelSize) <= 13 ? QFont::PreferFullHinting : QFont::PreferNoHinting;
    }
    if (platformIs("osWasm"))
        return QFont::PreferNoHinting;
    return QFont::PreferDefaultHinting;
}

// The variant without a size. On Windows the pixel ratio alone decides: 1.25 gives Qt rendering,
// 1.0 native.
int ZentraSystemFont::resolveRenderType(double windowDevicePixelRatio)
{
    captureOwn("renderTypeOverride");
    if (renderTypeOverridden())
        return m_renderTypeOverride;
    if (platformIs("osMacOS") || platformIs("osWasm"))
        return kQtRendering;
    if (platformIs("osWindows") && windowDevicePixelRatio > 1.0)
        return kQtRendering;
    return kNativeRendering;
}

// Differs from resolveRenderType() on Windows at a ratio of 1, where large text also uses Qt
// rendering: 20.9 counts as 20 and stays native, 21 does not.
int ZentraSystemFont::resolveRenderTypeForSize(double pixelSize, double windowDevicePixelRatio)
{
    captureOwn("renderTypeOverride");
    if (renderTypeOverridden())
        return m_renderTypeOverride;
    if (platformIs("osMacOS") || platformIs("osWasm"))
        return kQtRendering;
    if (platformIs("osWindows")) {
        if (windowDevicePixelRatio > 1.0)
            return kQtRendering;
        return toInt32(pixelSize) > 20 ? kQtRendering : kNativeRendering;
    }
    return kNativeRendering;
}

// Works from its arguments and the fallback flag alone. |installedFamilies| matters just for "osx"
// and "ios", so an empty list does for the others.
QString ZentraSystemFont::_fontFamilyFor(const QString& os, const QStringList& installedFamilies) const
{
    const QString fallbackFont = QStringLiteral("Helvetica Neue");
    const QString systemFont = QStringLiteral(".AppleSystemUIFont");
    if (os == QLatin1String("windows"))
        return QStringLiteral("Segoe UI");
    if (os == QLatin1String("osx")) {
        // The flag has an effect on macOS alone; the "ios" case below does not look at it.
        if (m_forceFallbackFont)
            return fallbackFont;
        // The order is a preference: with both system families installed, this one wins over ".SF
        // NS Display".
        if (installedFamilies.contains(systemFont))
            return systemFont;
        if (installedFamilies.contains(QStringLiteral(".SF NS Display")))
            return QStringLiteral(".SF NS Display");
        return fallbackFont;
    }
    if (os == QLatin1String("ios"))
        return installedFamilies.contains(systemFont) ? systemFont : fallbackFont;
    if (os == QLatin1String("linux") || os == QLatin1String("android"))
        return QStringLiteral("Roboto");
    if (os == QLatin1String("wasm"))
        return QStringLiteral("Inter");
    // Reached for names such as "unix"; the family is then empty unless an override is set.
    qCCritical(lcQml).noquote() << "no system font defined for os!" << os;
    return QString();
}
