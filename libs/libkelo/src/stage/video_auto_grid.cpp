/*
 * Shows one tile per model row, made from the delegate, at the rectangles GridLogic computes.
 * Changes of model, delegate, size or grid settings reach the logic or ask for a refresh;
 * refreshes gather in a zero timer, so the tiles move once per turn of the event loop.
 * onRefreshTimer first brings the row count and the tile count together, then layoutItems reuses
 * the tile of each row object it knows, creates missing tiles and releases the rest. m_items maps
 * row objects to tiles and m_animations tiles to their running groups; both let go of a tile
 * before it is deleted.
 */
#include "stage/video_auto_grid.h"

#include "flog.h"
#include "room/user.h"
#include "stage/grid_logic.h"
#include "stage/grid_logic_steps.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTimer>
#include <QVariantMap>
#include <algorithm>
#include <utility>

using gridsteps::wholePixels;

VideoAutoGrid::VideoAutoGrid(QQuickItem* parent)
    : QQuickItem(parent)
    , m_logic(new GridLogic(this))
    , m_refreshTimer(new QTimer(this))
{
    m_refreshTimer->setSingleShot(true);
    // Fires when control is back in the event loop: a burst of changes, such as a new width,
    // height and count, ends in one layout.
    m_refreshTimer->setInterval(0);
    connect(m_refreshTimer, &QTimer::timeout, this, &VideoAutoGrid::onRefreshTimer);

    m_logic->setCanvasSize(QSize(wholePixels(width()), wholePixels(height())));
    connect(m_logic, &GridLogic::gridSpacingChanged, this, &VideoAutoGrid::spacingChanged);
    connect(m_logic, &GridLogic::centerVerticallyChanged, this, &VideoAutoGrid::centerVerticallyChanged);
    connect(m_logic, &GridLogic::vipFactorChanged, this, &VideoAutoGrid::vipFactorChanged);
    connect(m_logic, &GridLogic::itemAspectRatioChanged, this, &VideoAutoGrid::itemAspectRatioChanged);
    connect(m_logic, &GridLogic::aspectRatioToleranceChanged, this, &VideoAutoGrid::aspectRatioToleranceChanged);
    connect(m_logic, &GridLogic::lastRowCenterAlignedChanged, this, &VideoAutoGrid::lastRowCenterAlignedChanged);
    connect(m_logic, &GridLogic::gridChanged, this, &VideoAutoGrid::requestRefresh);
    connect(m_logic, &GridLogic::itemsChanged, this, &VideoAutoGrid::forgetFailedRows);
    connect(m_logic, &GridLogic::canvasSizeChanged, this, &VideoAutoGrid::forgetFailedRows);

    connect(this, &QQuickItem::widthChanged, this, &VideoAutoGrid::updateGridCanvasSize);
    connect(this, &QQuickItem::heightChanged, this, &VideoAutoGrid::updateGridCanvasSize);
    connect(this, &VideoAutoGrid::modelChanged, this, &VideoAutoGrid::requestRefresh);
    connect(this, &VideoAutoGrid::delegateChanged, this, &VideoAutoGrid::requestRefresh);
}

VideoAutoGrid::~VideoAutoGrid()
{
    // Before the members go: no running group may outlive the map it reports to.
    // The tiles and their groups go at once, not later: the engine's objects go
    // after the application's event loop has ended, where a deferred deletion
    // never runs, and a tile still being made (its loader's incubation) would
    // outlive the engine.
    const QHash<QObject*, Entry> items = std::exchange(m_items, {});
    for (const Entry& entry : items) {
        if (QParallelAnimationGroup* group = m_animations.take(entry.item)) {
            // Cut off first, so that the finished handler can't run into this half-destroyed
            // object.
            group->disconnect(this);
            delete group;
        }
        delete entry.item;
    }
    for (QParallelAnimationGroup* group : std::exchange(m_animations, {})) {
        group->disconnect(this);
        delete group;
    }
}

QSize VideoAutoGrid::spacing() const { return m_logic->gridSpacing(); }
bool VideoAutoGrid::centerVertically() const { return m_logic->centerVertically(); }
int VideoAutoGrid::vipFactor() const { return m_logic->vipFactor(); }
double VideoAutoGrid::itemAspectRatio() const { return m_logic->itemAspectRatio(); }
double VideoAutoGrid::aspectRatioTolerance() const { return m_logic->aspectRatioTolerance(); }
bool VideoAutoGrid::lastRowCenterAligned() const { return m_logic->lastRowCenterAligned(); }

void VideoAutoGrid::setModel(SortFilterProxyModelWithSize* model)
{
    if (model == m_model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    // Tiles are keyed by the row objects of the old model, so they go before the new one is
    // counted.
    clearItems();
    forgetFailedRows();
    if (model) {
        // Taken before the removal, while the rows can still be read to find their tiles.
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &VideoAutoGrid::handleRemovedRows);
        // A new order leaves the counts as they are, so setItems would announce nothing; the
        // refresh has to be asked for directly.
        connect(model, &QAbstractItemModel::layoutChanged, this, &VideoAutoGrid::refreshItems);
        connect(model, &QAbstractItemModel::layoutChanged, this, &VideoAutoGrid::updateLogicGridItemCounts);
        connect(model, &SortFilterProxyModelWithSize::sizeChanged, this, &VideoAutoGrid::updateLogicGridItemCounts);
        // A user turning VIP changes data but not the number of rows, and countItems splits by
        // that flag.
        connect(model, &QAbstractItemModel::dataChanged, this, &VideoAutoGrid::updateLogicGridItemCounts);
        // After a reset every row object may be gone: no item outlives the rows it was made for.
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &VideoAutoGrid::clearItems);
        connect(model, &QAbstractItemModel::modelReset, this, &VideoAutoGrid::refreshItems);
        connect(model, &QObject::destroyed, this, &VideoAutoGrid::onModelDestroyed);
    }
    updateLogicGridItemCounts();
    emit modelChanged();
}

void VideoAutoGrid::onModelDestroyed()
{
    clearItems();
    forgetFailedRows();
    // The logic keeps its last tiles when there are no items, so the shown ones had to be released
    // above.
    m_logic->setItems(0, 0);
    emit modelChanged();
}

void VideoAutoGrid::setDelegate(QQmlComponent* delegate)
{
    if (delegate == m_delegate)
        return;
    if (m_delegate)
        disconnect(m_delegate, nullptr, this, nullptr);
    m_delegate = delegate;
    m_delegateWarned = false;
    // The present tiles come from the old delegate; layoutItems would reuse them for their rows.
    clearItems();
    forgetFailedRows();
    if (delegate)
        connect(delegate, &QObject::destroyed, this, &VideoAutoGrid::onDelegateDestroyed);
    emit delegateChanged();
}

void VideoAutoGrid::onDelegateDestroyed()
{
    clearItems();
    forgetFailedRows();
    m_delegateWarned = false;
    emit delegateChanged();
}

void VideoAutoGrid::setSpacing(const QSize& spacing) { m_logic->setGridSpacing(spacing); }
void VideoAutoGrid::setCenterVertically(bool centerVertically) { m_logic->setCenterVertically(centerVertically); }
void VideoAutoGrid::setVipFactor(int vipFactor) { m_logic->setVipFactor(vipFactor); }
void VideoAutoGrid::setItemAspectRatio(double itemAspectRatio) { m_logic->setItemAspectRatio(itemAspectRatio); }

void VideoAutoGrid::setAspectRatioTolerance(double aspectRatioTolerance)
{
    m_logic->setAspectRatioTolerance(aspectRatioTolerance);
}

void VideoAutoGrid::setLastRowCenterAligned(bool lastRowCenterAligned)
{
    m_logic->setLastRowCenterAligned(lastRowCenterAligned);
}

void VideoAutoGrid::setAnimateMovement(bool animateMovement)
{
    if (animateMovement == m_animateMovement)
        return;
    m_animateMovement = animateMovement;
    emit animateMovementChanged();
}

void VideoAutoGrid::setAnimationDuration(int animationDuration)
{
    // An equal value leaves before the two durations below are touched, so one that was set on its
    // own stays.
    if (animationDuration == m_animationDuration)
        return;
    m_animationDuration = animationDuration;
    // Both durations change with it, and say so: a binding to either must not go stale.
    setPositionAnimationDuration(animationDuration);
    setSizeAnimationDuration(animationDuration);
    emit animationDurationChanged();
}

void VideoAutoGrid::setAnimationsEnabled(bool animationsEnabled)
{
    if (animationsEnabled == m_animationsEnabled)
        return;
    m_animationsEnabled = animationsEnabled;
    // Without this a running group would go on moving its tile after the switch.
    if (!animationsEnabled)
        finishAnimations();
    emit animationsEnabledChanged();
}

void VideoAutoGrid::setPositionAnimationDuration(int positionAnimationDuration)
{
    if (positionAnimationDuration == m_positionAnimationDuration)
        return;
    m_positionAnimationDuration = positionAnimationDuration;
    emit positionAnimationDurationChanged();
}

void VideoAutoGrid::setSizeAnimationDuration(int sizeAnimationDuration)
{
    if (sizeAnimationDuration == m_sizeAnimationDuration)
        return;
    m_sizeAnimationDuration = sizeAnimationDuration;
    emit sizeAnimationDurationChanged();
}

void VideoAutoGrid::setEasingType(QEasingCurve::Type easingType)
{
    if (easingType == m_easingType)
        return;
    m_easingType = easingType;
    emit easingTypeChanged();
}

void VideoAutoGrid::setVipsAlwaysOnTop(bool vipsAlwaysOnTop)
{
    if (vipsAlwaysOnTop == m_vipsAlwaysOnTop)
        return;
    m_vipsAlwaysOnTop = vipsAlwaysOnTop;
    emit vipsAlwaysOnTopChanged();
    updateLogicGridItemCounts();
}

// setItems recomputes the grid before it returns, so a caller can read the new tileCount() right
// after this.
void VideoAutoGrid::updateLogicGridItemCounts()
{
    const Counts counts = countItems();
    m_logic->setItems(counts.vips, counts.normals);
}

void VideoAutoGrid::refreshItems() { requestRefresh(); }

void VideoAutoGrid::updateGridCanvasSize()
{
    // Fractions are cut, so a resize from 800.2 to 800.7 is no new canvas.
    m_logic->setCanvasSize(QSize(wholePixels(width()), wholePixels(height())));
}

void VideoAutoGrid::handleRemovedRows(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid() || !m_model)
        return;
    for (int row = first; row <= last; ++row) {
        const auto found = m_items.find(rowObject(row));
        if (found == m_items.end())
            continue;
        QQuickItem* item = found->item;
        m_items.erase(found);
        releaseItem(item);
    }
}

// The two counts add up to the number of rows, which onRefreshTimer compares with the tile count.
// Rows without a User, or whose user is not VIP, count as normal: 6 rows with 2 VIPs give 2 and 4.
VideoAutoGrid::Counts VideoAutoGrid::countItems() const
{
    if (!m_model)
        return {};
    const int rows = m_model->rowCount();
    if (!m_vipsAlwaysOnTop)
        return { 0, rows };
    int vips = 0;
    for (int row = 0; row < rows; ++row) {
        const auto* user = qobject_cast<const User*>(rowObject(row));
        if (user && user->vip())
            ++vips;
    }
    return { vips, rows - vips };
}

QObject* VideoAutoGrid::rowObject(int row) const
{
    if (!m_model)
        return nullptr;
    return qvariant_cast<QObject*>(m_model->data(m_model->index(row, 0), Qt::DisplayRole));
}

void VideoAutoGrid::requestRefresh()
{
    m_refreshPending = true;
    m_refreshTimer->start();
}

// Rows and tiles can differ because a model change was not counted yet or because no grid exists.
// The first is cured by counting again, which shows in a new tile count and leads to another pass;
// otherwise the shown tiles are released.
void VideoAutoGrid::onRefreshTimer()
{
    if (!m_refreshPending)
        return;
    m_refreshPending = false;
    ++m_refreshPasses;
    const int rows = m_model ? m_model->rowCount() : 0;
    if (rows == m_logic->tileCount()) {
        layoutItems();
        return;
    }
    const int tilesBefore = m_logic->tileCount();
    updateLogicGridItemCounts();
    if (m_logic->tileCount() != tilesBefore) {
        requestRefresh();
        return;
    }
    // The counts stay apart: no rows, no canvas area or no grid for them.
    // Nothing is shown until the counts, the canvas, the model or the
    // delegate change again (each of them requests a refresh of its own).
    m_refreshPending = false;
    // The recount may have asked for a refresh through gridChanged although the number of tiles is
    // the same; another pass would end here again.
    m_refreshTimer->stop();
    clearItems();
}

void VideoAutoGrid::layoutItems()
{
    if (!m_model || !m_delegate)
        return;
    ++m_layoutPasses;
    if (m_logic->tileCount() == 0) {
        clearItems();
        return;
    }
    const int rows = m_model->rowCount();
    if (rows != m_logic->tileCount()) {
        updateLogicGridItemCounts();
        return;
    }
    // The tiles start out as stale and move back to m_items row by row; what is left at the end
    // belongs to rows that are gone.
    QHash<QObject*, Entry> stale = std::exchange(m_items, {});
    QSet<QObject*> shown;
    for (int index = 0; index < rows; ++index) {
        QObject* row = rowObject(index);
        // A row without an object, or listing one shown above, keeps its tile empty.
        if (!row || shown.contains(row))
            continue;
        shown.insert(row);
        // Tiles are matched by row number and the VIP blocks come first: with 2 VIPs rows 0 and 1
        // get the blocks, so the model has to list its VIPs first.
        const GridTile tile = m_logic->tileAt(index);
        const QRectF target(tile.x, tile.y, tile.width, tile.height);
        const auto found = stale.find(row);
        if (found != stale.end()) {
            const Entry entry = *found;
            stale.erase(found);
            if (entry.row) {
                m_items.insert(row, entry);
                animateItem(entry.item, target);
                continue;
            }
            // The object it was made for is gone; another one took its address.
            releaseItem(entry.item);
        }
        // A failed row is not tried at each refresh, only after forgetFailedRows.
        if (m_failedRows.contains(row))
            continue;
        QQuickItem* item = createItem(row, index);
        if (!item)
            continue;
        // A new tile appears at its place at once; only tiles that were shown before are animated.
        item->setX(target.x());
        item->setY(target.y());
        item->setWidth(target.width());
        item->setHeight(target.height());
    }
    for (const Entry& entry : std::as_const(stale))
        releaseItem(entry.item);
}

QQuickItem* VideoAutoGrid::createItem(QObject* row, int index)
{
    QQmlComponent* component = m_delegate;
    if (!component)
        return nullptr;
    // The context the delegate was written in, so that the names it uses there resolve; without
    // one, the root context.
    QQmlContext* parentContext = component->creationContext();
    if (!parentContext && component->engine())
        parentContext = component->engine()->rootContext();
    QQuickItem* item = nullptr;
    // A component with errors (or still loading) yields nothing.
    if (parentContext && component->isReady()) {
        auto* context = new QQmlContext(parentContext);
        // The delegate reads model.user and model.index; the index is the row at the time of
        // creation.
        context->setContextProperty(QStringLiteral("model"),
            QVariantMap { { QStringLiteral("index"), index }, { QStringLiteral("user"), QVariant::fromValue(row) } });
        // Parented before its creation completes, so that its bindings and
        // Component.onCompleted see the grid.
        QObject* created = component->beginCreate(context);
        item = qobject_cast<QQuickItem*>(created);
        if (item)
            item->setParentItem(this);
        // A creation that fails while it runs (an attached object or a group
        // that is not there) yields nothing but is still begun: until it is
        // completed the component makes no other object and the engine counts
        // it as unfinished.
        component->completeCreate();
        if (item) {
            // Bindings of the tile need the context as long as the tile lives; as its child it
            // goes with it.
            context->setParent(item);
        } else {
            delete created;
            delete context;
        }
    }
    if (!item) {
        m_failedRows.insert(row);
        if (!m_delegateWarned) {
            m_delegateWarned = true;
            FLOG_WARNING << "delegate yields no visual item" << flog::makeField("obj", this)
                         << flog::makeField("delegate", component->url().toString())
                         << flog::makeField("errors", component->errorString().trimmed());
        }
        return nullptr;
    }
    m_items.insert(row, { row, item });
    // Else the QML garbage collector could take a tile that m_items still points to.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

void VideoAutoGrid::animateItem(QQuickItem* item, const QRectF& target)
{
    auto setAll = [item, &target] {
        item->setX(target.x());
        item->setY(target.y());
        item->setWidth(target.width());
        item->setHeight(target.height());
    };
    if (!m_animationsEnabled) {
        setAll();
        return;
    }
    const bool sameX = qFuzzyCompare(item->x(), target.x());
    const bool sameY = qFuzzyCompare(item->y(), target.y());
    const bool sameWidth = qFuzzyCompare(item->width(), target.width());
    const bool sameHeight = qFuzzyCompare(item->height(), target.height());
    // The item stays where a running group left it.
    if (QParallelAnimationGroup* running = m_animations.take(item)) {
        running->disconnect(this);
        delete running;
    }
    // Without animateMovement a pure move jumps, but one that comes with a new size is animated:
    // from 100 to 205 wide, x and y glide along.
    if (sameWidth && sameHeight && ((sameX && sameY) || !m_animateMovement)) {
        setAll();
        return;
    }
    auto* group = new QParallelAnimationGroup(this);
    m_animations.insert(item, group);
    connect(group, &QAbstractAnimation::finished, this, [this, item, group] {
        // Removes the entry only if it is still this group's, since a newer layout may have given
        // the tile another. A group can't be deleted inside its own signal, so that waits.
        if (m_animations.value(item) == group)
            m_animations.remove(item);
        group->deleteLater();
    });
    auto animate = [&](const char* property, qreal from, qreal to, bool same, int duration) {
        // An equal value is written, not animated, which also removes the small difference
        // qFuzzyCompare lets pass.
        if (same) {
            item->setProperty(property, to);
            return;
        }
        auto* animation = new QPropertyAnimation(item, property, group);
        animation->setStartValue(from);
        animation->setEndValue(to);
        animation->setDuration(std::max(duration, 0));
        animation->setEasingCurve(m_easingType);
        group->addAnimation(animation);
    };
    animate("x", item->x(), target.x(), sameX, m_positionAnimationDuration);
    animate("y", item->y(), target.y(), sameY, m_positionAnimationDuration);
    animate("width", item->width(), target.width(), sameWidth, m_sizeAnimationDuration);
    animate("height", item->height(), target.height(), sameHeight, m_sizeAnimationDuration);
    // Started last: with durations of 0 the group finishes inside start(), and the handler and the
    // map entry must be there by then.
    group->start();
}

void VideoAutoGrid::finishAnimations()
{
    const QHash<QQuickItem*, QParallelAnimationGroup*> groups = std::exchange(m_animations, {});
    for (QParallelAnimationGroup* group : groups) {
        group->disconnect(this);
        for (int i = 0; i < group->animationCount(); ++i) {
            const auto* animation = qobject_cast<const QPropertyAnimation*>(group->animationAt(i));
            if (!animation)
                continue;
            // stop() leaves a tile at its current value, so each end value is written by hand; a
            // target that is gone gives null and is skipped.
            if (auto* target = qobject_cast<QQuickItem*>(animation->targetObject()))
                target->setProperty(animation->propertyName().constData(), animation->endValue());
        }
        group->stop();
        group->deleteLater();
    }
}

// The caller has taken the tile out of m_items before. It leaves the screen at once by losing its
// parent, while the deletion waits for the event loop, as its own code may still be running.
void VideoAutoGrid::releaseItem(QQuickItem* item)
{
    if (QParallelAnimationGroup* group = m_animations.take(item)) {
        group->disconnect(this);
        group->stop();
        group->deleteLater();
    }
    item->setParentItem(nullptr);
    item->deleteLater();
}

void VideoAutoGrid::clearItems()
{
    // Emptied first, so that nothing called during the release finds a tile on its way out.
    const QHash<QObject*, Entry> items = std::exchange(m_items, {});
    for (const Entry& entry : items)
        releaseItem(entry.item);
}

// Gives rows whose tile could not be made another try. It runs on new counts, canvas, model or
// delegate, the changes after which a creation is worth repeating.
void VideoAutoGrid::forgetFailedRows() { m_failedRows.clear(); }
