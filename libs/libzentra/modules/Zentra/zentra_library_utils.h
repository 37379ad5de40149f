// Functions shared by the library and the application, as the singleton
// Utils of module Zentra. One instance per QML engine.
#pragma once

#include "zentra_script_function.h"

#include <QJSValue>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QQuickItem;

class ZentraLibraryUtils : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Utils)
    QML_SINGLETON
    Q_PROPERTY(QString leftToRightMarker READ leftToRightMarker CONSTANT)

public:
    explicit ZentraLibraryUtils(QQmlEngine* engine, QObject* parent = nullptr);
    static ZentraLibraryUtils* create(QQmlEngine* engine, QJSEngine*) { return new ZentraLibraryUtils(engine); }

    QString leftToRightMarker() const { return QStringLiteral("\u200E"); }

    // |text| with the characters HTML gives a meaning to written as entities:
    // what users or peers supply has to pass through it before it goes into
    // rich text (RichText, SelectableText), which would otherwise fetch images
    // and show markup of theirs.
    Q_INVOKABLE QString escapeHtml(const QJSValue& text) const;
    // A name from outside (of a person, room, company or meeting) as it is
    // drawn: control characters (C0, DEL, C1) and line and paragraph
    // separators become blanks, and bidirectional embeddings, overrides,
    // isolates and marks go, so that a name can neither break the line it is
    // drawn in nor reorder what is drawn beside it. The window title's rules,
    // without its cut. One pass, linear in the length.
    Q_INVOKABLE QString shownName(const QJSValue& name) const;
    // A file name from outside as it is drawn: the name's rules for the part
    // before the last dot and for the extension after it, each followed by a
    // left-to-right mark (one leads too), so that the extension is always the
    // last thing drawn on the right, whatever the letters of the name.
    Q_INVOKABLE QString shownFileName(const QJSValue& name) const;
    // Text from outside that may run over several lines (a chat message, a
    // transcription): the name's rules, except that line breaks and tabs stay;
    // a carriage return followed by a line feed becomes the line feed. Each
    // message is drawn as its own paragraph, so nothing reorders across them.
    Q_INVOKABLE QString shownText(const QJSValue& text) const;
    // The same for markup made from such text: the characters themselves and
    // their numeric or named character references ("&#x202E;", "&lrm;").
    Q_INVOKABLE QString shownMarkup(const QJSValue& html) const;
    // Text from outside as it goes to the clipboard: as it was sent, without
    // its control characters other than line breaks and tabs.
    Q_INVOKABLE QString copiedText(const QJSValue& text) const;
    // Copies the own enumerable properties of |source| onto |target| (shallow).
    Q_INVOKABLE QJSValue extend(const QJSValue& target, const QJSValue& source);
    Q_INVOKABLE bool forceActiveFocusWithLastReason(QQuickItem* item);
    // Focus with the reason of the user's last focus move, never behind an open
    // dialog unless |disableBehindDialogCheck|.
    Q_INVOKABLE bool forceActiveFocusWithLastReasonWithDialogCheck(QQuickItem* item, bool disableBehindDialogCheck);
    // "mm:ss", or "h:mm:ss" with |useHoursFormat|. A negative or non-finite
    // duration (or one that is no number) reads as zero.
    Q_INVOKABLE QString formatDuration(
        const QJSValue& durationMs, const QJSValue& useHoursFormat = QJSValue(false)) const;
    // Sizes of any magnitude (file transfers pass more than 32 bits), cut to whole bytes.
    Q_INVOKABLE QString formatFileSize(const QJSValue& bytes) const;
    Q_INVOKABLE QPointF getAbsolutePosition(QQuickItem* item) const;
    Q_INVOKABLE bool isObjectEmpty(const QJSValue& object);
    // Lower-case letters a to z, digits, underscores and hyphens only: accents
    // and compatibility forms are taken apart, anything without an ASCII base
    // dropped, each run of white space and underscores made one underscore, and
    // one underscore at either end removed. One pass, linear in the text.
    Q_INVOKABLE QString sanitizeForFilename(const QJSValue& text) const;

    // NFKD in pieces of about a thousand characters: normalisation takes time
    // quadratic in the length of a piece. A piece ends before an ASCII
    // character, or, in a long run without one, before a character that is no
    // combining mark and no second half of a surrogate pair.
    static QString normalizeInPieces(const QString& text);

private:
    QQmlEngine* m_engine;
    zentra::ScriptFunction m_extend;
    zentra::ScriptFunction m_isObjectEmpty;
};
