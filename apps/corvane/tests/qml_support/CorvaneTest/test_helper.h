// The singleton TestHelper of the test-only module CorvaneTest: what the
// interface's QML tests need and QML cannot do.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QPlatformScreen;
class QScreen;
class QWindow;

class TestHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    ~TestHelper() override;

    // Every visible and enabled interactive control below |root| (itself
    // included) that a screen reader would find without a name: buttons, text
    // fields, toggles, sliders, spin and combo boxes, links and rows that act
    // on a press. One line per control: its class, role, position and size.
    // Read once the engine has made every object it was making in steps.
    Q_INVOKABLE QStringList unnamedControls(QQuickItem* root) const;

    // What a screen reader reads of |item|: its role (a QAccessible::Role) and
    // name; -1 and "" without an accessible interface.
    Q_INVOKABLE int accessibleRole(QQuickItem* item) const;
    Q_INVOKABLE QString accessibleName(QQuickItem* item) const;
    // The names and descriptions of every item with an accessible interface
    // below |root| (itself included), one entry each, empty texts left out.
    Q_INVOKABLE QStringList accessibleTexts(QQuickItem* root) const;

    // The names of the properties of |object| (its whole class), sorted.
    Q_INVOKABLE QStringList propertyNames(QObject* object) const;

    // Where the pictures of |document| go: a folder below CORVANE_SCREENSHOT_DIR
    // (which outlives the test's temporary folder), made when missing; empty
    // when the variable is not set.
    Q_INVOKABLE QString screenshotFolder(const QString& document) const;
    // The committed reference of a picture: <CORVANE_REFERENCE_DIR>/<name>.
    Q_INVOKABLE QString referencePath(const QString& name) const;
    // Whether references are to be written anew (CORVANE_UPDATE_REFERENCES=1).
    Q_INVOKABLE bool updateReferences() const;

    // Grabs |window| as it is drawn (QQuickWindow::grabWindow) into the PNG
    // file |path|; false when nothing could be grabbed or written.
    Q_INVOKABLE bool grabWindow(QQuickWindow* window, const QString& path) const;
    // Copies the file |from| over |to| (a reference written on purpose).
    Q_INVOKABLE bool copyFile(const QString& from, const QString& to) const;
    // Whether the two PNG files have the same size and no channel of any pixel
    // differs by more than |tolerance| (0 to 255).
    Q_INVOKABLE bool imagesMatch(const QString& path, const QString& referencePath, int tolerance) const;
    // The colour of pixel |x|, |y| of the PNG file |path| as "#aarrggbb".
    Q_INVOKABLE QString pixel(const QString& path, int x, int y) const;

    // Presses and releases |key| with |modifiers| in |window| (the test case's
    // own key functions reach only the test's window).
    Q_INVOKABLE void keyClick(QQuickWindow* window, int key, int modifiers = 0) const;

    // Sends |type| ("press" or "release") of |key| with |modifiers| to
    // |window|, marked as an automatic repeat of the window system when
    // |autoRepeat| is true (a key held down).
    Q_INVOKABLE void keyEvent(QQuickWindow* window, const QString& type, int key, int modifiers = 0,
        bool autoRepeat = false) const;
    // Sends an input method's event to the focus object of |window|, as IBus
    // or Fcitx deliver it through Qt: |preedit| is the text being composed
    // (shown at the cursor, not yet committed; empty ends the composition),
    // |commit| the text committed with it.
    Q_INVOKABLE void inputMethodEvent(QQuickWindow* window, const QString& preedit, const QString& commit = QString()) const;

    // The text on the clipboard (the process's own on the offscreen platform).
    Q_INVOKABLE QString clipboardText() const;

    // Sets the dynamic property |name| of |object| (a stand-in reads its
    // answers to calls from such properties).
    Q_INVOKABLE void setDynamicProperty(QObject* object, const QString& name, const QVariant& value) const;

    // Runs a real event loop for |milliseconds|, which hands deferred
    // deletions out before due timers, as the client's loop does (the test
    // case's wait() fires timers first).
    Q_INVOKABLE void runEventLoop(int milliseconds) const;

    // Holds back what the engine of |context| makes asynchronously (a Loader
    // with asynchronous: true, an asynchronous incubator, the delegates of a
    // view made inside one) until stepIncubation() lets it go on, one step
    // at a time: the first step of an object makes its items, already placed
    // where they go, with none of their bindings run; each later step runs
    // about one binding or one completion. What the engine was making before
    // is made whole first. False without an engine or while a hold is on.
    Q_INVOKABLE bool holdIncubation(QObject* context);
    // One step of the held creation; returns how many objects are still
    // being made (0 also without a hold).
    Q_INVOKABLE int stepIncubation();
    // Makes whole what the hold left and gives the engine its own incubation
    // controller back; nothing without a hold.
    Q_INVOKABLE void releaseIncubation();

    // Moves the pointer to the global position |x|, |y| (on Xvfb the server's
    // pointer, which also sends the motion to the window beneath).
    Q_INVOKABLE void setCursorPos(int x, int y) const;
    // Presses ("press"), releases ("release") or moves ("move") the X
    // server's pointer at the global position |x|, |y| through XTest, as a
    // user's hand does: the server, not Qt, picks the window that gets it.
    // False off X11.
    Q_INVOKABLE bool xtestPointer(const QString& action, int x, int y, int button = 1) const;
    // Presses (|press| true) or releases the key of the X key symbol named
    // |keysym| ("Control_L", "m", "Return") through XTest and waits until the
    // server has taken it. False off X11 or for an unknown name.
    Q_INVOKABLE bool xtestKey(const QString& keysym, bool press) const;
    // The atoms of the X window |window|'s _NET_WM_STATE, by name
    // ("_NET_WM_STATE_ABOVE", "_NET_WM_STATE_HIDDEN"), as its window manager
    // set them. Empty off X11.
    Q_INVOKABLE QStringList x11WindowStates(QWindow* window) const;
    // Whether the urgency flag of |window|'s WM_HINTS is set. False off X11.
    Q_INVOKABLE bool x11Urgent(QWindow* window) const;
    // The place of |window| in its window manager's stacking order
    // (_NET_CLIENT_LIST_STACKING, bottom first); -1 when it is not listed.
    Q_INVOKABLE int x11StackingIndex(QWindow* window) const;

    // Starts collecting every message of the process (earlier ones are
    // dropped); takeMessages() returns them as "<level>: <text>" and ends it.
    Q_INVOKABLE void startMessageCapture();
    Q_INVOKABLE QStringList takeMessages();

    // Files below the application's data folder (the test's own HOME): writes
    // |count| empty files named |names|, or with "%1" in it, the name with the
    // numbers from 0; folders are made as needed. False on the first failure.
    Q_INVOKABLE bool writeDataFiles(const QString& folder, const QStringList& names, int count = 1) const;
    // Removes the data folder's |folder| with everything inside.
    Q_INVOKABLE bool removeDataFolder(const QString& folder) const;
    // Removes one file of the data folder.
    Q_INVOKABLE bool removeDataFile(const QString& path) const;

    // A screen of |width| × |height| at |x|, |y| beside the platform's own, as
    // a monitor plugged in; returns its number for removeScreen(), which
    // unplugs it again. Screens still there go with the helper.
    Q_INVOKABLE int addScreen(int x, int y, int width, int height);
    Q_INVOKABLE void removeScreen(int number);
    // The added screen |number| as the application sees it; null once removed.
    Q_INVOKABLE QScreen* addedScreen(int number) const;

private:
    // The controller of a hold, which makes nothing by itself, and the
    // engine's own controller that it stands in for.
    class HeldIncubation : public QQmlIncubationController {};
    HeldIncubation m_heldIncubation;
    QPointer<QQmlEngine> m_heldEngine;
    QQmlIncubationController* m_engineIncubation = nullptr;

    // The added screens that are still there; the window system deletes a
    // screen it is told is removed.
    QList<QPlatformScreen*> m_desktop;
    // By number, null once removed.
    QList<QPlatformScreen*> m_screens;
};
