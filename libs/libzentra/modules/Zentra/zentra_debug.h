// The library's debugging switches, all off by default, and console helpers,
// as the singleton ZentraDebug of module Zentra. One instance per QML engine.
#pragma once

#include "zentra_script_function.h"

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

class ZentraDebug : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Colour name to the foreground and background codes of a terminal.
    Q_PROPERTY(QJSValue ansiColorTable READ ansiColorTable CONSTANT)
    Q_PROPERTY(bool debugFocusTool MEMBER m_debugFocusTool NOTIFY debugFocusToolChanged)
    Q_PROPERTY(bool debugKeyboardControl MEMBER m_debugKeyboardControl NOTIFY debugKeyboardControlChanged)
    Q_PROPERTY(bool debugKeyboardControlVerbose MEMBER m_debugKeyboardControlVerbose NOTIFY
            debugKeyboardControlVerboseChanged)
    Q_PROPERTY(bool debugLayoutBounds MEMBER m_debugLayoutBounds NOTIFY debugLayoutBoundsChanged)
    Q_PROPERTY(double debugOverlayOpacity MEMBER m_debugOverlayOpacity NOTIFY debugOverlayOpacityChanged)
    Q_PROPERTY(bool highlightLayerExclusions MEMBER m_highlightLayerExclusions NOTIFY highlightLayerExclusionsChanged)
    Q_PROPERTY(bool highlightTabExclusions MEMBER m_highlightTabExclusions NOTIFY highlightTabExclusionsChanged)
    Q_PROPERTY(bool loadAFIDebugger MEMBER m_loadAFIDebugger NOTIFY loadAFIDebuggerChanged)
    Q_PROPERTY(int zentraQADefaultUpdateRate READ zentraQADefaultUpdateRate CONSTANT)
    Q_PROPERTY(bool runZentraQA MEMBER m_runZentraQA NOTIFY runZentraQAChanged)

public:
    explicit ZentraDebug(QJSEngine* engine, QObject* parent = nullptr);
    static ZentraDebug* create(QQmlEngine*, QJSEngine* engine) { return new ZentraDebug(engine); }

    QJSValue ansiColorTable() const { return m_ansiColorTable; }
    int zentraQADefaultUpdateRate() const { return 500; }

    // |msg| in terminal colours, background code first; an unknown name gives the
    // terminal's default colour.
    Q_INVOKABLE QString colorString(
        const QJSValue& msg, const QJSValue& fgColor = QJSValue(), const QJSValue& bgColor = QJSValue()) const;
    // The string forms of the ancestors of |child|, nearest first.
    Q_INVOKABLE QJSValue getFamilyTree(const QJSValue& child);
    // Bars for the done part of |length| places, dots for the rest; |progress| is
    // clamped to 0 to 1 (not a number counts as 0).
    Q_INVOKABLE QString getProgressIndicatorString(double progress, double length = 10) const;
    // One line per enumerable property; the texts of a masked input stay hidden.
    Q_INVOKABLE void listItemProperties(const QJSValue& item);
    Q_INVOKABLE void logItemWarning(const QJSValue& message = QJSValue(QString()), const QJSValue& item = QJSValue());

signals:
    void debugFocusToolChanged();
    void debugKeyboardControlChanged();
    void debugKeyboardControlVerboseChanged();
    void debugLayoutBoundsChanged();
    void debugOverlayOpacityChanged();
    void highlightLayerExclusionsChanged();
    void highlightTabExclusionsChanged();
    void loadAFIDebuggerChanged();
    void runZentraQAChanged();

private:
    QJSEngine* m_engine;
    QJSValue m_ansiColorTable;
    bool m_debugFocusTool = false;
    bool m_debugKeyboardControl = false;
    bool m_debugKeyboardControlVerbose = false;
    bool m_debugLayoutBounds = false;
    double m_debugOverlayOpacity = 0.3;
    bool m_highlightLayerExclusions = false;
    bool m_highlightTabExclusions = false;
    bool m_loadAFIDebugger = false;
    bool m_runZentraQA = false;
    zentra::ScriptFunction m_getFamilyTree;
    zentra::ScriptFunction m_listItemProperties;
    zentra::ScriptFunction m_logItemWarning;
};
