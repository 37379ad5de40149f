/*
 * Records why focus moves anywhere in the application and moves it among the items of a subtree.
 * An event filter on the application object turns focus events of Qt Quick items into
 * appFocusReasonChanged, which feeds setLastFocusReason; the stored reason is reused when focus is
 * set on the user's behalf. Next and previous steps run through focusStep and findFocusCandidate,
 * which works on the ordered list from collectFocusCandidates. The focus chain calls bypass that
 * list and follow Qt's tab order.
 */
#include "focus_tool.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <algorithm>
#include <private/qquickitem_p.h>

namespace {

bool readsTrue(const QQuickItem* item, const char* property)
{
    // A missing property reads as an invalid variant, which is false.
    return item->property(property).toBool();
}

bool isKeyboardReason(int reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// Whether the children of |target| are the delegates of a list view: the
// first child that comes from QML is asked for its attached "ListView.view".
bool holdsListDelegates(QQuickItem* target)
{
    const QList<QQuickItem*> children = target->childItems();
    const auto fromQml = std::find_if(children.begin(), children.end(), [](QQuickItem* c) { return qmlContext(c); });
    if (fromQml == children.end())
        return false;
    // The name "ListView" resolves only through the imports of the child's own QML context. A null
    // view means that the child is no delegate.
    const QQmlProperty view(*fromQml, QStringLiteral("ListView.view"), qmlContext(*fromQml));
    return view.isValid() && qvariant_cast<QQuickItem*>(view.read());
}

QVariantMap result(bool focusSuccessful, bool atStart, bool atEnd)
{
    return { { QStringLiteral("focusSuccessful"), focusSuccessful }, { QStringLiteral("atStart"), atStart },
        { QStringLiteral("atEnd"), atEnd } };
}

} // namespace

FocusTool::FocusTool(QObject* parent)
    : QObject(parent)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    connect(this, &FocusTool::appFocusReasonChanged, this, &FocusTool::setLastFocusReason);
}

bool FocusTool::eventFilter(QObject* watched, QEvent* event)
{
    // One move of focus brings a FocusOut and a FocusIn, often with the same reason;
    // setLastFocusReason drops the repeat.
    const QEvent::Type type = event->type();
    if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && qobject_cast<QQuickItem*>(watched))
        emit appFocusReasonChanged(static_cast<QFocusEvent*>(event)->reason());
    // Events are only observed here: returning true would keep them from reaching their items.
    return false;
}

bool FocusTool::isFocusCandidate(const QQuickItem* item)
{
    return item && item->isEnabled() && item->isVisible()
        && (readsTrue(item, "activeFocusOnTab") || readsTrue(item, "activeFocusOnKeyboardNav"));
}

// Depth first in child order. A culled child is skipped with its subtree; a
// candidate ends the descent (its own subtree is not searched); any other
// child is searched for candidates of its own. Each level whose children are
// list delegates orders its list top to bottom by position in |target|.
QList<QQuickItem*> FocusTool::collectFocusCandidates(QQuickItem* target, bool firstOnly, bool includeTarget)
{
    QList<QQuickItem*> candidates;
    if (!target)
        return candidates;
    if (includeTarget && isFocusCandidate(target))
        candidates.append(target);

    const QList<QQuickItem*> children = target->childItems();
    for (QQuickItem* child : children) {
        // Item views cull delegates that lie outside the visible area, and such items still report
        // isVisible() as true. The flag is reachable only through Qt's private header.
        if (QQuickItemPrivate::get(child)->culled)
            continue;
        if (isFocusCandidate(child)) {
            candidates.append(child);
            // Ends the loop of this level only. Candidates found deeper in earlier children are
            // already in the list, so it can hold more than one; autoFocusFirst takes the first.
            if (firstOnly)
                break;
        } else if (!child->childItems().isEmpty()) {
            candidates.append(collectFocusCandidates(child, false, false));
        }
    }

    if (candidates.size() >= 2 && holdsListDelegates(target)) {
        // A view creates and reuses delegates while scrolling, so child order can differ from the
        // order on screen. Mapping into the target puts nested candidates on one scale, and the
        // stable sort keeps child order for equal tops, such as two buttons in one row.
        const auto top = [target](QQuickItem* item) { return item->mapToItem(target, QPointF(0, 0)).y(); };
        std::stable_sort(
            candidates.begin(), candidates.end(), [&top](QQuickItem* a, QQuickItem* b) { return top(a) < top(b); });
    }
    return candidates;
}

FocusTool::Step FocusTool::findFocusCandidate(QQuickItem* target, bool forward, bool wrapAround, bool includeTarget)
{
    Step step;
    const QList<QQuickItem*> candidates = collectFocusCandidates(target, false, includeTarget);
    if (candidates.isEmpty())
        return step;
    const auto focused
        = std::find_if(candidates.begin(), candidates.end(), [](QQuickItem* c) { return c->hasActiveFocus(); });
    // Focus enters from outside the list: forward lands on the first candidate, backward on the
    // last, and neither end is flagged.
    if (focused == candidates.end()) {
        step.candidate = forward ? candidates.first() : candidates.last();
        return step;
    }
    // With three candidates and the last one focused, forward gives 3. Without wrap-around the
    // step stays there with atEnd set; with it, the first candidate is chosen and the flag is
    // cleared again.
    const qsizetype next = (focused - candidates.begin()) + (forward ? 1 : -1);
    step.candidate = *focused;
    step.atStart = next < 0;
    step.atEnd = next >= candidates.size();
    if (!wrapAround && (step.atStart || step.atEnd))
        return step;
    step.candidate = next < 0       ? candidates.last()
        : next >= candidates.size() ? candidates.first()
                                    : candidates.at(next);
    step.atStart = false;
    step.atEnd = false;
    return step;
}

QVariantMap FocusTool::focusStep(
    QQuickItem* target, bool forward, bool wrapAround, bool includeTarget, bool ignoreEmpty)
{
    const Step step = findFocusCandidate(target, forward, wrapAround, includeTarget);
    bool focused = false;
    // At an end the step still names the focused candidate, but focus is left alone: the caller
    // gets focusSuccessful false with atStart or atEnd true and can move on from there.
    if (!step.atStart && !step.atEnd && !(ignoreEmpty && !step.candidate)) {
        if (step.candidate)
            step.candidate->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        focused = step.candidate != nullptr;
    }
    return result(focused, step.atStart, step.atEnd);
}

QVariantMap FocusTool::focusInFocusChain(QQuickItem* target, bool forward)
{
    if (!target)
        return result(false, false, false);
    QQuickItem* next = target->nextItemInFocusChain(forward);
    if (!next)
        return result(false, false, false);
    // The Tab reason in both directions.
    next->forceActiveFocus(Qt::TabFocusReason);
    return result(true, false, false);
}

void FocusTool::setLastFocusReason(Qt::FocusReason focusReason)
{
    // Activating a window or setting focus from code says nothing about how the user navigates, so
    // the remembered reason survives switching to another window and back.
    if (focusReason == Qt::ActiveWindowFocusReason || focusReason == Qt::OtherFocusReason
        || focusReason == m_lastFocusReason)
        return;
    m_lastFocusReason = focusReason;
    emit lastFocusReasonChanged(focusReason);
    const bool keyboard = isKeyboardReason(focusReason);
    if (keyboard == m_isKeyboardLastFocusReason)
        return;
    m_isKeyboardLastFocusReason = keyboard;
    emit keyboardLastFocusReasonChanged(keyboard);
}

void FocusTool::autoFocusFirst(QQuickItem* target)
{
    // Focus given with the remembered reason leaves the keyboard state as it was, since
    // setLastFocusReason ignores an unchanged reason.
    const QList<QQuickItem*> candidates = collectFocusCandidates(target, true, false);
    if (!candidates.isEmpty())
        candidates.first()->forceActiveFocus(Qt::FocusReason(m_lastFocusReason));
}

bool FocusTool::focusItem(QQuickItem* target, bool forward)
{
    if (!target)
        return false;
    target->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QVariantMap FocusTool::focusNext(QQuickItem* target, bool wrapAround, bool includeTarget, bool ignoreEmpty)
{
    return focusStep(target, true, wrapAround, includeTarget, ignoreEmpty);
}

QVariantMap FocusTool::focusPrev(QQuickItem* target, bool wrapAround, bool includeTarget, bool ignoreEmpty)
{
    return focusStep(target, false, wrapAround, includeTarget, ignoreEmpty);
}

QVariantMap FocusTool::focusNextInFocusChain(QQuickItem* target) { return focusInFocusChain(target, true); }

QVariantMap FocusTool::focusPrevInFocusChain(QQuickItem* target) { return focusInFocusChain(target, false); }

bool FocusTool::hasChildWithFocus(QQuickItem* target)
{
    if (!target)
        return false;
    // Depth first without recursion: a subtree may be deep.
    QList<QQuickItem*> pending = target->childItems();
    // Items are taken from the back, so children go in reversed to be visited in child order.
    std::reverse(pending.begin(), pending.end());
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeLast();
        // An item can hold the focus of its scope while the scope itself is inactive; hasFocus()
        // covers that case.
        if (item->hasFocus() || item->hasActiveFocus())
            return true;
        const QList<QQuickItem*> children = item->childItems();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.append(*it);
    }
    return false;
}

void FocusTool::setLastFocusReasonAsKeyboard() { setLastFocusReason(Qt::TabFocusReason); }

bool FocusTool::forceActiveFocusWithLastReason(QQuickItem* item, bool isBehindDialog)
{
    // An item behind a dialog must not pull focus out of it; the caller supplies that state.
    if (!item || isBehindDialog)
        return false;
    item->forceActiveFocus(Qt::FocusReason(m_lastFocusReason));
    return true;
}

void FocusTool::resetFocusScope(QQuickItem* focusScope)
{
    if (!focusScope || !focusScope->isFocusScope())
        return;
    // Clears the focus inside the scope, not the scope's own, so that the scope does not hand
    // focus back to this item when it next becomes active.
    if (QQuickItem* focused = focusScope->scopedFocusItem())
        focused->setFocus(false);
}
