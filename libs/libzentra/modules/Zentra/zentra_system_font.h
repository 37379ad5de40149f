// The font of all library text, as the singleton SystemFont of module Zentra:
// the family of the running system (with an override), the global font scale,
// and the hinting and render type that suit a pixel size and the device pixel
// ratio of the window showing it. The application binds the four overrides and
// the scale to its settings. One instance per QML engine.
#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class ZentraPlatform;

class ZentraSystemFont : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SystemFont)
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY fontFamilyChanged)
    Q_PROPERTY(QString fontFamilyOverride READ fontFamilyOverride WRITE setFontFamilyOverride NOTIFY
            fontFamilyOverrideChanged)
    Q_PROPERTY(int fontHinting READ fontHinting NOTIFY fontHintingChanged)
    // -1 automatic; 0 or more is the hinting preference everywhere.
    Q_PROPERTY(int fontHintingOverride READ fontHintingOverride WRITE setFontHintingOverride NOTIFY
            fontHintingOverrideChanged)
    Q_PROPERTY(double fontScaleFactor READ fontScaleFactor WRITE setFontScaleFactor NOTIFY fontScaleFactorChanged)
    Q_PROPERTY(bool forceFallbackFont READ forceFallbackFont WRITE setForceFallbackFont NOTIFY forceFallbackFontChanged)
    Q_PROPERTY(bool isSegoeUIFontFamily READ isSegoeUIFontFamily NOTIFY isSegoeUIFontFamilyChanged)
    Q_PROPERTY(int renderType READ renderType NOTIFY renderTypeChanged)
    // -1 automatic; 0 Qt rendering, 1 native rendering everywhere. Other values
    // (2, curve rendering, which this Qt does not have) count as automatic.
    Q_PROPERTY(int renderTypeOverride READ renderTypeOverride WRITE setRenderTypeOverride NOTIFY
            renderTypeOverrideChanged)
    Q_PROPERTY(int renderTypeQuality READ renderTypeQuality CONSTANT)
    Q_PROPERTY(int textAnchorFontWeight READ textAnchorFontWeight CONSTANT)
    // What the text elements read first, so that they evaluate the per-size
    // rules (and look up their window's ratio) only where those apply: the
    // hinting and render type when they hang on neither size nor ratio (-1
    // where they do: Windows without an override), and whether any size has a
    // vertical offset.
    Q_PROPERTY(bool _hasVerticalOffsets READ hasVerticalOffsets NOTIFY hasVerticalOffsetsChanged)
    Q_PROPERTY(int _hintingForAnySize READ hintingForAnySize NOTIFY hintingForAnySizeChanged)
    Q_PROPERTY(int _renderTypeForAnySize READ renderTypeForAnySize NOTIFY renderTypeForAnySizeChanged)

public:
    // |os| is a platform name as Qt gives it ("linux", "osx", ...); |platform| gives the effective system.
    ZentraSystemFont(QQmlEngine* engine, ZentraPlatform* platform, const QString& os, QObject* parent = nullptr);
    static ZentraSystemFont* create(QQmlEngine* engine, QJSEngine*);

    QString fontFamily() const { return m_values.fontFamily; }
    QString fontFamilyOverride() const { return m_fontFamilyOverride; }
    void setFontFamilyOverride(const QString& fontFamilyOverride);
    int fontHinting() const { return m_values.fontHinting; }
    int fontHintingOverride() const { return m_fontHintingOverride; }
    void setFontHintingOverride(int fontHintingOverride);
    double fontScaleFactor() const { return m_fontScaleFactor; }
    void setFontScaleFactor(double fontScaleFactor);
    bool forceFallbackFont() const { return m_forceFallbackFont; }
    void setForceFallbackFont(bool forceFallbackFont);
    bool isSegoeUIFontFamily() const { return m_values.fontFamily == QLatin1String("Segoe UI"); }
    int renderType() const { return m_values.renderType; }
    int renderTypeOverride() const { return m_renderTypeOverride; }
    void setRenderTypeOverride(int renderTypeOverride);
    // Text.DefaultRenderTypeQuality.
    int renderTypeQuality() const { return -1; }
    int textAnchorFontWeight() const { return 500; }
    bool hasVerticalOffsets() const { return m_values.hasVerticalOffsets; }
    int hintingForAnySize() const { return m_values.hintingForAnySize; }
    int renderTypeForAnySize() const { return m_values.renderTypeForAnySize; }

    // The colour to draw links and selections with: on the web build it has to
    // be translucent to render right, so it gets alpha 0.99.
    Q_INVOKABLE QVariant getSystemTextAnchorOrSelectionColor(const QVariant& color);
    // How far "Segoe UI" text of a pixel size is moved to sit centred; 0 for any
    // other family and off Windows.
    Q_INVOKABLE int getSystemTextVerticalCenterOffset(double size);
    Q_INVOKABLE int resolveHintingForSize(double pixelSize, double windowDevicePixelRatio);
    Q_INVOKABLE int resolveRenderType(double windowDevicePixelRatio);
    Q_INVOKABLE int resolveRenderTypeForSize(double pixelSize, double windowDevicePixelRatio);
    // The automatic family for the system named |os| (Qt.platform.os) with the
    // |installedFamilies| (Qt.fontFamilies()); "" and a logged error for a
    // system without one.
    Q_INVOKABLE QString _fontFamilyFor(const QString& os, const QStringList& installedFamilies) const;

signals:
    void fontFamilyChanged();
    void fontFamilyOverrideChanged();
    void fontHintingChanged();
    void fontHintingOverrideChanged();
    void fontScaleFactorChanged();
    void forceFallbackFontChanged();
    void isSegoeUIFontFamilyChanged();
    void renderTypeChanged();
    void renderTypeOverrideChanged();
    void hasVerticalOffsetsChanged();
    void hintingForAnySizeChanged();
    void renderTypeForAnySizeChanged();

private:
    struct Values {
        QString fontFamily;
        int fontHinting = 0;
        int renderType = 0;
        bool hasVerticalOffsets = false;
        int hintingForAnySize = 0;
        int renderTypeForAnySize = 0;
    };

    Values compute() const;
    void update();
    bool renderTypeOverridden() const;
    // The effective system of Platform; in a binding, the binding depends on it.
    bool platformIs(const char* flag);
    void captureOwn(const char* name);
    QString selectFontFamily() const;

    QQmlEngine* m_engine = nullptr;
    QPointer<ZentraPlatform> m_platform;
    QString m_os;
    QString m_selectedFontFamily;
    QString m_fontFamilyOverride;
    int m_fontHintingOverride = -1;
    double m_fontScaleFactor = 1;
    bool m_forceFallbackFont = false;
    int m_renderTypeOverride = -1;
    Values m_values;
};
