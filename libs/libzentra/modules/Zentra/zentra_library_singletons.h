// The root module's small singletons, each one instance per QML engine: the
// layouts of a collection, the size thresholds, the shortcut modifiers, the
// switches of costly visual behaviour and the number of the current view.
#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The layouts of a collection, and a toggle between two of them.
class ZentraLayoutTypes : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LayoutTypes)
    QML_SINGLETON

public:
    enum class Layout { Grid, List, Tree };
    Q_ENUM(Layout)

    using QObject::QObject;

    // |layoutB| when |currentLayout| is strictly equal to |layoutA|, otherwise |layoutA|.
    Q_INVOKABLE QJSValue toggle(const QJSValue& currentLayout, const QJSValue& layoutA, const QJSValue& layoutB) const
    {
        return currentLayout.strictlyEquals(layoutA) ? layoutB : layoutA;
    }
};

// Size thresholds in logical pixels, for widths and heights alike. Each size
// class starts at its value and reaches up to one below the next.
class ZentraScreenBreakpoints : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ScreenBreakpoints)
    QML_SINGLETON
    Q_PROPERTY(int breakpointLG READ breakpointLG CONSTANT)
    Q_PROPERTY(int breakpointMD READ breakpointMD CONSTANT)
    Q_PROPERTY(int breakpointSM READ breakpointSM CONSTANT)
    Q_PROPERTY(int breakpointXL READ breakpointXL CONSTANT)
    Q_PROPERTY(int breakpointXS READ breakpointXS CONSTANT)
    Q_PROPERTY(int breakpointXXL READ breakpointXXL CONSTANT)
    Q_PROPERTY(int breakpointXXS READ breakpointXXS CONSTANT)

public:
    using QObject::QObject;

    int breakpointLG() const { return 992; }
    int breakpointMD() const { return 768; }
    int breakpointSM() const { return 576; }
    int breakpointXL() const { return 1200; }
    int breakpointXS() const { return 376; }
    int breakpointXXL() const { return 1400; }
    int breakpointXXS() const { return 320; }
};

// The modifier prefixes shortcut texts are composed of (Qt reads "Ctrl" as the
// Command key on macOS), and the window shortcuts the application fills from
// its table of user shortcuts.
class ZentraShortcutGlobals : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShortcutGlobals)
    QML_SINGLETON
    Q_PROPERTY(QString devModifier READ devModifier CONSTANT)
    Q_PROPERTY(QString extModifier READ extModifier CONSTANT)
    Q_PROPERTY(QString modifier READ modifier CONSTANT)
    Q_PROPERTY(QList<QString> windowFullScreenToggleSequence MEMBER m_windowFullScreenToggleSequence NOTIFY
            windowFullScreenToggleSequenceChanged)
    Q_PROPERTY(QList<QString> windowTopMostToggleSequence MEMBER m_windowTopMostToggleSequence NOTIFY
            windowTopMostToggleSequenceChanged)

public:
    using QObject::QObject;

    QString devModifier() const { return QStringLiteral("Alt+"); }
    QString extModifier() const { return modifier() + QLatin1String("Shift+"); }
    QString modifier() const { return QStringLiteral("Ctrl+"); }

signals:
    void windowFullScreenToggleSequenceChanged();
    void windowTopMostToggleSequenceChanged();

private:
    QList<QString> m_windowFullScreenToggleSequence;
    QList<QString> m_windowTopMostToggleSequence;
};

// Global switches of costly or optional visual behaviour of the library's components.
class ZentraConfig : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool alwaysKeepExpandablesLoaded MEMBER m_alwaysKeepExpandablesLoaded NOTIFY
            alwaysKeepExpandablesLoadedChanged)
    Q_PROPERTY(bool disableGradientEffects MEMBER m_disableGradientEffects NOTIFY disableGradientEffectsChanged)
    Q_PROPERTY(bool enableAccordionAnimations MEMBER m_enableAccordionAnimations NOTIFY enableAccordionAnimationsChanged)
    Q_PROPERTY(bool enableListItemLayer MEMBER m_enableListItemLayer NOTIFY enableListItemLayerChanged)
    Q_PROPERTY(bool enablePushViewAnimations MEMBER m_enablePushViewAnimations NOTIFY enablePushViewAnimationsChanged)

public:
    using QObject::QObject;

signals:
    void alwaysKeepExpandablesLoadedChanged();
    void disableGradientEffectsChanged();
    void enableAccordionAnimationsChanged();
    void enableListItemLayerChanged();
    void enablePushViewAnimationsChanged();

private:
    bool m_alwaysKeepExpandablesLoaded = false;
    bool m_disableGradientEffects = false;
    bool m_enableAccordionAnimations = false;
    bool m_enableListItemLayer = false;
    bool m_enablePushViewAnimations = false;
};

// The number of the application's current view, so that components can tell
// whether the view changed between two moments.
class ZentraViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int state MEMBER m_state NOTIFY stateChanged)

public:
    using QObject::QObject;

signals:
    void stateChanged();

private:
    int m_state = 0;
};
