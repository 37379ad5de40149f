/*
 * Lets QML tests inspect and drive the application from outside its documents: accessibility data,
 * pictures, data files, key, pointer and input method events, asynchronous object creation, extra
 * screens and X11 window properties. Most calls stand alone, but two groups keep state in the
 * object. A hold on incubation swaps the engine's controller and lasts until releaseIncubation(),
 * and the added screens are tracked by number until they are removed. The destructor ends both, so
 * the engine gets its controller back and the leftover screens are taken away. The X11 functions
 * do nothing and return an empty or negative answer when there is no X display.
 */
#include "test_helper.h"

#include <QTest>

#include <QEventLoop>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QScreen>
#include <QWindow>

#include "qml_test_runs.h"
#include "test_screen.h"
#include "utils.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QFile>
#include <QColor>
#include <QImage>
#include <QMetaProperty>
#include <QtGlobal>
#include <limits>
#include <utility>


namespace {

bool isInteractiveRole(QAccessibleInterface* accessible)
{
    switch (accessible->role()) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Dial:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
        return true;
    case QAccessible::ListItem:
    case QAccessible::Row:
    case QAccessible::Cell:
        // A row is a control when it acts on a press.
        return accessible->actionInterface()
            && accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction());
    default:
        return false;
    }
}

// Walks the items depth first. A hidden or disabled item ends the walk there, which loses nothing,
// since in Qt Quick its children are hidden or disabled with it.
void collectUnnamed(QQuickItem* item, QStringList& found)
{
    if (!item->isVisible() || !item->isEnabled())
        return;
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item)) {
        // A name made only of spaces counts as missing.
        if (isInteractiveRole(accessible) && accessible->text(QAccessible::Name).trimmed().isEmpty()) {
            // Scene coordinates, so that the reported place can be found in a picture of the
            // window, whatever the item's parents are.
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            found << QStringLiteral("%1 (role %2) at %3,%4 size %5x%6")
                         .arg(QString::fromLatin1(item->metaObject()->className()))
                         .arg(int(accessible->role()))
                         .arg(box.x())
                         .arg(box.y())
                         .arg(box.width())
                         .arg(box.height());
        }
    }
    for (QQuickItem* child : item->childItems())
        collectUnnamed(child, found);
}

} // namespace

QStringList TestHelper::unnamedControls(QQuickItem* root) const
{
    QStringList found;
    // A missing root yields a line instead of an empty list, so a test that expects no findings
    // cannot pass by accident.
    if (!root)
        return {QStringLiteral("(no item given)")};
    // A view's delegate made in steps between frames is already in the tree
    // before its bindings ran (a button without its text, 0 x 0): the controls
    // are read once nothing is being made any more.
    const QQmlEngine* engine = qmlEngine(root);
    QQmlIncubationController* incubation = engine ? engine->incubationController() : nullptr;
    QDeadlineTimer deadline(10000);
    // qWait() runs the event loop, through which the engine's own controller gets its turns;
    // sleeping would leave the count unchanged until the deadline.
    while (incubation && incubation->incubatingObjectCount() > 0 && !deadline.hasExpired())
        QTest::qWait(10);
    // Running out of time is reported as a finding too, because reading half-made controls would
    // list names that are merely not set yet.
    if (incubation && incubation->incubatingObjectCount() > 0)
        return {QStringLiteral("(%1 objects still being made after 10 s)").arg(incubation->incubatingObjectCount())};
    QAccessible::setActive(true);
    collectUnnamed(root, found);
    return found;
}

QStringList TestHelper::propertyNames(QObject* object) const
{
    QStringList names;
    if (!object)
        return names;
    // The meta object knows declared properties, inherited ones included; dynamic ones set by
    // setDynamicProperty() do not appear.
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    names.sort();
    return names;
}

int TestHelper::accessibleRole(QQuickItem* item) const
{
    QAccessible::setActive(true);
    QAccessibleInterface* accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return accessible ? int(accessible->role()) : -1;
}

QString TestHelper::accessibleName(QQuickItem* item) const
{
    QAccessible::setActive(true);
    QAccessibleInterface* accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QStringList TestHelper::accessibleTexts(QQuickItem* root) const
{
    QStringList texts;
    if (!root)
        return texts;
    QAccessible::setActive(true);
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(root)) {
        for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
            const QString text = accessible->text(kind);
            if (!text.isEmpty())
                texts << text;
        }
    }
    // The walk goes on below an item without an accessible interface and, unlike collectUnnamed(),
    // into hidden items as well. An item's own texts come before those of its children.
    for (QQuickItem* child : root->childItems())
        texts << accessibleTexts(child);
    return texts;
}

QString TestHelper::screenshotFolder(const QString& document) const { return testsupport::screenshotFolder(document); }

QString TestHelper::referencePath(const QString& name) const
{
    return QDir(qEnvironmentVariable("CORVANE_REFERENCE_DIR")).filePath(name);
}

bool TestHelper::updateReferences() const { return qEnvironmentVariable("CORVANE_UPDATE_REFERENCES") == QLatin1String("1"); }

bool TestHelper::grabWindow(QQuickWindow* window, const QString& path) const
{
    if (!window)
        return false;
    const QImage image = window->grabWindow();
    return !image.isNull() && image.save(path, "PNG");
}

bool TestHelper::writeDataFiles(const QString& folder, const QStringList& names, int count) const
{
    const QString path = utils::dataPath(folder);
    if (!QDir().mkpath(path))
        return false;
    for (const QString& name : names) {
        // With |count| 3, "a%1.txt" gives a0.txt, a1.txt and a2.txt, while "b.txt" is written once
        // whatever |count| is. A file that already exists is emptied.
        const bool numbered = name.contains(QLatin1String("%1"));
        for (int i = 0; i < (numbered ? count : 1); ++i) {
            QFile file(QDir(path).filePath(numbered ? name.arg(i) : name));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
        }
    }
    return true;
}

bool TestHelper::removeDataFolder(const QString& folder) const
{
    return QDir(utils::dataPath(folder)).removeRecursively();
}

bool TestHelper::removeDataFile(const QString& path) const { return QFile::remove(utils::dataPath(path)); }

bool TestHelper::copyFile(const QString& from, const QString& to) const
{
    // QFile::copy() refuses to overwrite, so an old target has to go first; that there may be none
    // is no failure.
    QFile::remove(to);
    return QFile::copy(from, to);
}

bool TestHelper::imagesMatch(const QString& path, const QString& referencePath, int tolerance) const
{
    return testsupport::imagesMatch(path, referencePath, tolerance);
}

QString TestHelper::pixel(const QString& path, int x, int y) const
{
    const QImage image(path);
    // An unreadable file and a point outside the picture both give "", which no real colour does.
    if (image.isNull() || !image.valid(x, y))
        return QString();
    return QColor::fromRgba(image.pixel(x, y)).name(QColor::HexArgb);
}

void TestHelper::startMessageCapture() { testsupport::MessageCapture::start(); }

QStringList TestHelper::takeMessages() { return testsupport::MessageCapture::take(); }

void TestHelper::setDynamicProperty(QObject* object, const QString& name, const QVariant& value) const
{
    // A declared property of that name is set instead of a dynamic one, and an invalid value
    // (undefined in QML) removes a dynamic property.
    if (object)
        object->setProperty(name.toUtf8().constData(), value);
}

void TestHelper::runEventLoop(int milliseconds) const
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void TestHelper::setCursorPos(int x, int y) const { QCursor::setPos(x, y); }

namespace {

// Makes whole whatever |controller|'s engine is still making.
void finishIncubation(QQmlIncubationController& controller)
{
    // The largest int in milliseconds is more than 24 days, so in practice there is no deadline.
    // The loop repeats because finishing one object can start others.
    while (controller.incubatingObjectCount() > 0)
        controller.incubateFor(std::numeric_limits<int>::max());
}

} // namespace

bool TestHelper::holdIncubation(QObject* context)
{
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    // A second hold is refused: it would store the held controller as the engine's own, and
    // releaseIncubation() could no longer restore the real one.
    if (!engine || m_heldEngine)
        return false;
    // The pointer doubles as the mark that a hold is on. Being a QPointer, it turns null when the
    // engine is destroyed, and stepping and releasing then do nothing.
    m_heldEngine = engine;
    m_engineIncubation = engine->incubationController();
    engine->setIncubationController(&m_heldIncubation);
    // The engine keeps its list of unfinished objects and the controller set on it works through
    // that list, so the older work can be finished only after the swap. What starts later waits
    // for stepIncubation().
    finishIncubation(m_heldIncubation);
    return true;
}

int TestHelper::stepIncubation()
{
    if (!m_heldEngine)
        return 0;
    // A deadline already passed: the engine stops at its first chance.
    m_heldIncubation.incubateFor(0);
    return m_heldIncubation.incubatingObjectCount();
}

void TestHelper::releaseIncubation()
{
    if (!m_heldEngine)
        return;
    // This has to come before the controller is handed back: once detached from the engine, the
    // held one counts no objects and would finish nothing.
    finishIncubation(m_heldIncubation);
    m_heldEngine->setIncubationController(m_engineIncubation);
    m_heldEngine = nullptr;
    m_engineIncubation = nullptr;
}

TestHelper::~TestHelper()
{
    // Done while m_heldIncubation still exists; without it, an engine that outlives the helper
    // would not get its own controller back.
    releaseIncubation();
    // Slots emptied by removeScreen() are skipped, as their screens are already deleted.
    for (QPlatformScreen* screen : std::as_const(m_screens)) {
        if (screen)
            QWindowSystemInterface::handleScreenRemoved(screen);
    }
}

int TestHelper::addScreen(int x, int y, int width, int height)
{
    auto* screen = new TestScreen(QRect(x, y, width, height), &m_desktop);
    // The screen joins the shared list before it is announced, so the list is complete when the
    // application reacts to the new screen.
    m_desktop.append(screen);
    QWindowSystemInterface::handleScreenAdded(screen);
    m_screens.append(screen);
    // The number is the index in m_screens, which never shrinks, so numbers are not reused: after
    // adding 0 and 1 and removing 0, the next screen is 2.
    return int(m_screens.size()) - 1;
}

QScreen* TestHelper::addedScreen(int number) const
{
    if (number < 0 || number >= m_screens.size() || !m_screens.at(number))
        return nullptr;
    return m_screens.at(number)->screen();
}

void TestHelper::removeScreen(int number)
{
    if (number < 0 || number >= m_screens.size() || !m_screens.at(number))
        return;
    // The slot is emptied and the screen taken off m_desktop before the window system deletes it,
    // so neither list holds a dangling pointer while the application handles the removal. A second
    // call with the same number returns early.
    QPlatformScreen* screen = std::exchange(m_screens[number], nullptr);
    m_desktop.removeAll(screen);
    QWindowSystemInterface::handleScreenRemoved(screen);
}


void TestHelper::keyClick(QQuickWindow* window, int key, int modifiers) const
{
    if (window)
        QTest::keyClick(window, static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
}

void TestHelper::keyEvent(QQuickWindow* window, const QString& type, int key, int modifiers, bool autoRepeat) const
{
    if (!window)
        return;
    // Any type other than "release" counts as a press.
    const QEvent::Type eventType = type == QLatin1String("release") ? QEvent::KeyRelease : QEvent::KeyPress;
    QKeyEvent event(eventType, key, static_cast<Qt::KeyboardModifiers>(modifiers), QString(), autoRepeat);
    // Delivered synchronously: the window has handled the event when this returns. The event
    // carries the key but no text.
    QGuiApplication::sendEvent(window, &event);
}

void TestHelper::inputMethodEvent(QQuickWindow* window, const QString& preedit, const QString& commit) const
{
    QObject* target = window ? window->focusObject() : nullptr;
    if (!target)
        return;
    QList<QInputMethodEvent::Attribute> attributes;
    // Puts the cursor behind the composed text, at position 2 for "ka"; the length 1 makes it
    // visible, where 0 would hide it.
    attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, preedit.size(), 1, QVariant());
    QInputMethodEvent event(preedit, attributes);
    // Both parts travel in one event, so an empty |preedit| with a |commit| ends the composition
    // and inserts the text in a single step.
    if (!commit.isEmpty())
        event.setCommitString(commit);
    QGuiApplication::sendEvent(target, &event);
}

QString TestHelper::clipboardText() const
{
    return QGuiApplication::clipboard()->text();
}

// clang-format off
// X11 headers last, with the one function that needs them: their macros
// clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
// clang-format on

bool TestHelper::xtestKey(const QString& keysym, bool press) const
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    const KeySym symbol = XStringToKeysym(keysym.toLatin1().constData());
    // Code 0 means that no key of the current layout produces the symbol. The code names a key,
    // not a shift level: "A" presses the same key as "a", and Shift has to be pressed separately.
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (code == 0)
        return false;
    XTestFakeKeyEvent(display, code, press ? True : False, CurrentTime);
    // Waits for the server to process the request, where XFlush() would only send it.
    XSync(display, False);
    return true;
}

bool TestHelper::xtestPointer(const QString& action, int x, int y, int button) const
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    // The motion comes first so that a press or release happens at |x|, |y|; -1 stands for the
    // screen the pointer is on.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    if (action == QLatin1String("press"))
        XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, CurrentTime);
    else if (action == QLatin1String("release"))
        XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
    else if (action != QLatin1String("move"))
        return false;
    // Sends the requests without waiting for the server, so the resulting events reach the
    // application later, through its event loop.
    XFlush(display);
    return true;
}

namespace {

Display* x11Display()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// The 32-bit items of the property |name| of the X window |id|, of any type.
QList<unsigned long> x11Property(Display* display, ::Window id, const char* name)
{
    QList<unsigned long> items;
    // True asks only for an atom that already exists; if nobody has created the name, no window
    // can have such a property.
    const Atom property = XInternAtom(display, name, True);
    if (property == None)
        return items;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Reads from the start at most 1024 items of 32 bits; anything beyond that is left out.
    if (XGetWindowProperty(display, id, property, 0, 1024, False, AnyPropertyType, &type, &format, &count, &remaining,
                           &data) == Success && data && format == 32) {
        // Xlib delivers 32-bit items as an array of long, which takes 8 bytes each on 64-bit
        // Linux, so reading them as 32-bit integers would give wrong values.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i)
            items.append(values[i]);
    }
    // Freed outside the check above, since Xlib can also return data in a format that is not
    // wanted.
    if (data)
        XFree(data);
    return items;
}

} // namespace

QStringList TestHelper::x11WindowStates(QWindow* window) const
{
    Display* display = x11Display();
    QStringList names;
    if (!display || !window)
        return names;
    // Makes the server process what this connection sent before the property is read. It does not
    // wait for the window manager, whose answer may come later, so a test has to poll for a
    // change.
    XSync(display, False);
    for (const unsigned long atom : x11Property(display, static_cast<::Window>(window->winId()), "_NET_WM_STATE")) {
        char* name = XGetAtomName(display, static_cast<Atom>(atom));
        if (name) {
            names.append(QString::fromLatin1(name));
            XFree(name);
        }
    }
    return names;
}

bool TestHelper::x11Urgent(QWindow* window) const
{
    Display* display = x11Display();
    if (!display || !window)
        return false;
    XSync(display, False);
    XWMHints* hints = XGetWMHints(display, static_cast<::Window>(window->winId()));
    // A window that never set WM_HINTS has none, which counts as not urgent.
    if (!hints)
        return false;
    const bool urgent = (hints->flags & XUrgencyHint) != 0;
    XFree(hints);
    return urgent;
}

int TestHelper::x11StackingIndex(QWindow* window) const
{
    Display* display = x11Display();
    if (!display || !window)
        return -1;
    XSync(display, False);
    const QList<unsigned long> stack = x11Property(display, DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING");
    // A higher index is nearer the top: in a list of three windows the topmost has 2. indexOf()
    // gives -1 for an unlisted window and also when the property is missing, since the list is
    // then empty.
    return static_cast<int>(stack.indexOf(static_cast<unsigned long>(window->winId())));
}
