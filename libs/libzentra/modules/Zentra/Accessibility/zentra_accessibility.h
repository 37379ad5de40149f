// The library's accessibility settings, as the singleton ZentraAccessibility
// of module Zentra.Accessibility: the keys that navigate and activate, the
// focus ring's look, whether Tab reaches every control, and the texts that
// accessible names are composed of. One instance per QML engine.
#pragma once

#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// English defaults; the application replaces them with its translations.
class ZentraAccessibilityTexts : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString tr_accordion_menu MEMBER m_accordionMenu NOTIFY tr_accordion_menuChanged)
    Q_PROPERTY(QString tr_context_menu MEMBER m_contextMenu NOTIFY tr_context_menuChanged)
    Q_PROPERTY(QString tr_dialog MEMBER m_dialog NOTIFY tr_dialogChanged)
    Q_PROPERTY(QString tr_panel MEMBER m_panel NOTIFY tr_panelChanged)
    Q_PROPERTY(QString tr_press_to_close_dialog MEMBER m_pressToCloseDialog NOTIFY tr_press_to_close_dialogChanged)
    Q_PROPERTY(QString tr_press_to_go_back MEMBER m_pressToGoBack NOTIFY tr_press_to_go_backChanged)
    Q_PROPERTY(QString tr_subview_header MEMBER m_subviewHeader NOTIFY tr_subview_headerChanged)

public:
    // The engine is kept as a plain pointer and not owned; it is handed on each time a text is
    // read.
    explicit ZentraAccessibilityTexts(QQmlEngine* engine, QObject* parent = nullptr);

    // "Files" gives "Files, Accordion menu" with the default text. A binding that calls this is
    // evaluated again when tr_accordion_menu changes.
    Q_INVOKABLE QJSValue accordion_menu_name(const QJSValue& name);
    // |title|, then ", " and |substitute| when there is one.
    Q_INVOKABLE QJSValue compose(const QJSValue& title, const QJSValue& substitute) const;
    // "Files" gives "Files, Context menu"; when the text has been set to an empty string, the name
    // comes back alone.
    Q_INVOKABLE QJSValue context_menu_name(const QJSValue& name);
    // The translated kind leads and the name follows; a name that is undefined or empty leaves
    // just the kind.
    Q_INVOKABLE QJSValue dialogTitle(const QJSValue& name);
    Q_INVOKABLE QJSValue panelTitle(const QJSValue& name);

signals:
    // This and the signals below are emitted by the setters that moc generates for the MEMBER
    // properties, and only when the written value differs from the stored one.
    void tr_accordion_menuChanged();
    void tr_context_menuChanged();
    void tr_dialogChanged();
    void tr_panelChanged();
    void tr_press_to_close_dialogChanged();
    void tr_press_to_go_backChanged();
    void tr_subview_headerChanged();

private:
    // The text of the property |name|; in a binding, the binding depends on it.
    QJSValue text(const char* name);

    // Needed only to register a text with the binding that is being evaluated; the texts
    // themselves are plain members.
    QQmlEngine* m_engine;
    QString m_accordionMenu = QStringLiteral("Accordion menu");
    QString m_contextMenu = QStringLiteral("Context menu");
    QString m_dialog = QStringLiteral("Dialog");
    QString m_panel = QStringLiteral("Panel");
    QString m_pressToCloseDialog = QStringLiteral("Press Escape to close this dialog.");
    QString m_pressToGoBack = QStringLiteral("Press to go back to previous view.");
    // The %1 stays in the property's value, as nothing in this class fills it in: the reader
    // supplies the argument, and a translation has to keep the marker.
    QString m_subviewHeader = QStringLiteral("Header of %1");
};

// Most settings are plain MEMBER properties without checks on their values. The key properties
// differ: each is looked up in the current map when read, so they share the map's change signal
// and need no storage of their own. forceQtFocusChainNavigation is a read-only second name for
// fullTabNavigation.
class ZentraAccessibility : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool enableShortcuts MEMBER m_enableShortcuts NOTIFY enableShortcutsChanged)
    Q_PROPERTY(double focusIndicatorBorderWidth MEMBER m_focusIndicatorBorderWidth NOTIFY
            focusIndicatorBorderWidthChanged)
    Q_PROPERTY(QColor focusIndicatorColor MEMBER m_focusIndicatorColor NOTIFY focusIndicatorColorChanged)
    Q_PROPERTY(double focusIndicatorRadius MEMBER m_focusIndicatorRadius NOTIFY focusIndicatorRadiusChanged)
    Q_PROPERTY(bool forceQtFocusChainNavigation READ fullTabNavigation NOTIFY fullTabNavigationChanged)
    Q_PROPERTY(bool fullTabNavigation MEMBER m_fullTabNavigation NOTIFY fullTabNavigationChanged)
    Q_PROPERTY(ZentraAccessibilityTexts* i18n READ i18n CONSTANT)
    Q_PROPERTY(QJSValue keyBack READ keyBack NOTIFY keyNavigationMapChanged)
    Q_PROPERTY(QJSValue keyDown READ keyDown NOTIFY keyNavigationMapChanged)
    Q_PROPERTY(QJSValue keyInteract READ keyInteract NOTIFY keyNavigationMapChanged)
    Q_PROPERTY(QJSValue keyLeft READ keyLeft NOTIFY keyNavigationMapChanged)
    Q_PROPERTY(QJSValue keyMenu READ keyMenu NOTIFY keyNavigationMapChanged)
    // Up, down, left, right, interact, back and menu, each a list of keys.
    Q_PROPERTY(QJSValue keyNavigationMap READ keyNavigationMap WRITE setKeyNavigationMap NOTIFY
            keyNavigationMapChanged)
    Q_PROPERTY(QJSValue keyRight READ keyRight NOTIFY keyNavigationMapChanged)
    Q_PROPERTY(QJSValue keyUp READ keyUp NOTIFY keyNavigationMapChanged)
    Q_PROPERTY(int keyboardScrollVelocity READ keyboardScrollVelocity CONSTANT)
    Q_PROPERTY(QJSValue zentraDefaultKeyNavigationMap READ zentraDefaultKeyNavigationMap CONSTANT)

public:
    explicit ZentraAccessibility(QQmlEngine* engine, QObject* parent = nullptr);
    // The class has no default constructor, so the QML engine gets its singleton from this
    // factory, which passes the engine on for making the key arrays.
    static ZentraAccessibility* create(QQmlEngine* engine, QJSEngine*) { return new ZentraAccessibility(engine); }

    bool fullTabNavigation() const { return m_fullTabNavigation; }
    ZentraAccessibilityTexts* i18n() const { return m_texts; }
    // Index 5 is the sixth list of the map, by default the one with Escape. As in the other key
    // getters, a map that is too short gives undefined here, not an error.
    QJSValue keyBack() const { return m_keyNavigationMap.property(5); }
    QJSValue keyDown() const { return m_keyNavigationMap.property(1); }
    // The one default list with several keys: Enter, Return, Space and Select all activate. A
    // caller therefore has to search the list and not compare with its first entry.
    QJSValue keyInteract() const { return m_keyNavigationMap.property(4); }
    QJSValue keyLeft() const { return m_keyNavigationMap.property(2); }
    QJSValue keyMenu() const { return m_keyNavigationMap.property(6); }
    QJSValue keyNavigationMap() const { return m_keyNavigationMap; }
    // Replaces the whole map; the seven lists are not checked or merged with the defaults, so a
    // caller that wants to change one list supplies the others as well.
    void setKeyNavigationMap(const QJSValue& keyNavigationMap);
    QJSValue keyRight() const { return m_keyNavigationMap.property(3); }
    QJSValue keyUp() const { return m_keyNavigationMap.property(0); }
    int keyboardScrollVelocity() const { return 500; }
    QJSValue zentraDefaultKeyNavigationMap() const { return m_defaultKeyNavigationMap; }

signals:
    void enableShortcutsChanged();
    void focusIndicatorBorderWidthChanged();
    void focusIndicatorColorChanged();
    void focusIndicatorRadiusChanged();
    // Notifies for both fullTabNavigation and forceQtFocusChainNavigation, which read the same
    // member.
    void fullTabNavigationChanged();
    // Stands for the map and for all seven key lists taken from it: one assignment makes the
    // bindings on each of them evaluate again.
    void keyNavigationMapChanged();

private:
    bool m_enableShortcuts = true;
    double m_focusIndicatorBorderWidth = 1;
    QColor m_focusIndicatorColor = QColor(Qt::red);
    double m_focusIndicatorRadius = 3;
    bool m_fullTabNavigation = true;
    // A child of this object, created once in the constructor and never replaced, which is what
    // lets i18n be CONSTANT.
    ZentraAccessibilityTexts* m_texts;
    // Set only in the constructor. Assigning it to keyNavigationMap brings the default keys back.
    QJSValue m_defaultKeyNavigationMap;
    // Starts as the same array object as the default map, not a copy: a script that edits a list
    // in place changes it for both.
    QJSValue m_keyNavigationMap;
};
