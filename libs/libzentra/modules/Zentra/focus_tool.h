// The UI library's focus service, one per QML engine (the engine makes it on
// first use and owns it). It remembers why focus last moved, so that controls
// show keyboard focus only while the user navigates by keyboard, and it moves
// focus among the focus candidates of a subtree: next or previous (with or
// without wrap-around), the first one, or along Qt Quick's own tab chain.
//
// A focus candidate is an enabled, visible item whose "activeFocusOnTab" or
// "activeFocusOnKeyboardNav" property reads true. The navigation calls return
// a map with the bool entries "focusSuccessful", "atStart" and "atEnd".
// Which keys move focus is up to the callers; this object handles none.
#pragma once

#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class FocusTool : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int lastFocusReason READ lastFocusReason NOTIFY lastFocusReasonChanged)
    Q_PROPERTY(bool isKeyboardLastFocusReason READ isKeyboardLastFocusReason NOTIFY keyboardLastFocusReasonChanged)

public:
    explicit FocusTool(QObject* parent = nullptr);

    int lastFocusReason() const { return m_lastFocusReason; }
    bool isKeyboardLastFocusReason() const { return m_isKeyboardLastFocusReason; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The candidates inside |target| in navigation order (see focus_tool.cpp).
    static QList<QQuickItem*> collectFocusCandidates(QQuickItem* target, bool firstOnly, bool includeTarget);
    static bool isFocusCandidate(const QQuickItem* item);

public slots:
    // Ignores the active-window and "other" reasons and an unchanged reason.
    void setLastFocusReason(Qt::FocusReason focusReason);
    void autoFocusFirst(QQuickItem* target);
    bool focusItem(QQuickItem* target, bool forward);
    QVariantMap focusNext(
        QQuickItem* target, bool wrapAround = true, bool includeTarget = false, bool ignoreEmpty = false);
    QVariantMap focusPrev(
        QQuickItem* target, bool wrapAround = true, bool includeTarget = false, bool ignoreEmpty = false);
    QVariantMap focusNextInFocusChain(QQuickItem* target);
    QVariantMap focusPrevInFocusChain(QQuickItem* target);
    bool hasChildWithFocus(QQuickItem* target);
    void setLastFocusReasonAsKeyboard();
    bool forceActiveFocusWithLastReason(QQuickItem* item, bool isBehindDialog = false);
    void resetFocusScope(QQuickItem* focusScope);

signals:
    void lastFocusReasonChanged(Qt::FocusReason focusReason);
    void keyboardLastFocusReasonChanged(bool keyboardLastFocusReason);
    // Every focus change of a Qt Quick item in the application.
    void appFocusReasonChanged(Qt::FocusReason reason);

private:
    struct Step {
        QQuickItem* candidate = nullptr;
        bool atStart = false;
        bool atEnd = false;
    };
    static Step findFocusCandidate(QQuickItem* target, bool forward, bool wrapAround, bool includeTarget);
    QVariantMap focusStep(QQuickItem* target, bool forward, bool wrapAround, bool includeTarget, bool ignoreEmpty);
    QVariantMap focusInFocusChain(QQuickItem* target, bool forward);

    int m_lastFocusReason = Qt::NoFocusReason;
    bool m_isKeyboardLastFocusReason = false;
};
