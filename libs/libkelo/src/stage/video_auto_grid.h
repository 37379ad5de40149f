// The visual item behind every gallery of participant videos: one delegate
// item per model row, kept with its row's object across reorders, moved and
// sized onto the tiles its GridLogic computes, with or without animation.
// Model changes only request a refresh, which runs once from the event loop,
// so a burst of changes costs one layout pass. It draws nothing itself.
// User-interface thread only.
#pragma once

#include "core/sort_filter_proxy_model_with_size.h"

#include <QEasingCurve>
#include <QHash>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSet>
#include <QSize>

class GridLogic;
class QParallelAnimationGroup;
class QTimer;

class VideoAutoGrid : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(SortFilterProxyModelWithSize* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QQmlComponent* delegate READ delegate WRITE setDelegate NOTIFY delegateChanged)
    Q_PROPERTY(QSize spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(bool centerVertically READ centerVertically WRITE setCenterVertically NOTIFY centerVerticallyChanged)
    Q_PROPERTY(int vipFactor READ vipFactor WRITE setVipFactor NOTIFY vipFactorChanged)
    Q_PROPERTY(double itemAspectRatio READ itemAspectRatio WRITE setItemAspectRatio NOTIFY itemAspectRatioChanged)
    Q_PROPERTY(double aspectRatioTolerance READ aspectRatioTolerance WRITE setAspectRatioTolerance NOTIFY
            aspectRatioToleranceChanged)
    Q_PROPERTY(bool lastRowCenterAligned READ lastRowCenterAligned WRITE setLastRowCenterAligned NOTIFY
            lastRowCenterAlignedChanged)
    Q_PROPERTY(bool animateMovement READ animateMovement WRITE setAnimateMovement NOTIFY animateMovementChanged)
    Q_PROPERTY(int animationDuration READ animationDuration WRITE setAnimationDuration NOTIFY animationDurationChanged)
    Q_PROPERTY(bool animationsEnabled READ animationsEnabled WRITE setAnimationsEnabled NOTIFY animationsEnabledChanged)
    Q_PROPERTY(int positionAnimationDuration READ positionAnimationDuration WRITE setPositionAnimationDuration NOTIFY
            positionAnimationDurationChanged)
    Q_PROPERTY(int sizeAnimationDuration READ sizeAnimationDuration WRITE setSizeAnimationDuration NOTIFY
            sizeAnimationDurationChanged)
    Q_PROPERTY(QEasingCurve::Type easingType READ easingType WRITE setEasingType NOTIFY easingTypeChanged)
    Q_PROPERTY(bool vipsAlwaysOnTop READ vipsAlwaysOnTop WRITE setVipsAlwaysOnTop NOTIFY vipsAlwaysOnTopChanged)

public:
    explicit VideoAutoGrid(QQuickItem* parent = nullptr);
    ~VideoAutoGrid() override;

    SortFilterProxyModelWithSize* model() const { return m_model; }
    QQmlComponent* delegate() const { return m_delegate; }
    QSize spacing() const;
    bool centerVertically() const;
    int vipFactor() const;
    double itemAspectRatio() const;
    double aspectRatioTolerance() const;
    bool lastRowCenterAligned() const;
    bool animateMovement() const { return m_animateMovement; }
    int animationDuration() const { return m_animationDuration; }
    bool animationsEnabled() const { return m_animationsEnabled; }
    int positionAnimationDuration() const { return m_positionAnimationDuration; }
    int sizeAnimationDuration() const { return m_sizeAnimationDuration; }
    QEasingCurve::Type easingType() const { return m_easingType; }
    bool vipsAlwaysOnTop() const { return m_vipsAlwaysOnTop; }

    void setModel(SortFilterProxyModelWithSize* model);
    void setDelegate(QQmlComponent* delegate);
    void setSpacing(const QSize& spacing);
    void setCenterVertically(bool centerVertically);
    void setVipFactor(int vipFactor);
    void setItemAspectRatio(double itemAspectRatio);
    void setAspectRatioTolerance(double aspectRatioTolerance);
    void setLastRowCenterAligned(bool lastRowCenterAligned);
    void setAnimateMovement(bool animateMovement);
    // Sets the position and the size durations too.
    void setAnimationDuration(int animationDuration);
    // Switching off puts every moving item at its end at once.
    void setAnimationsEnabled(bool animationsEnabled);
    void setPositionAnimationDuration(int positionAnimationDuration);
    void setSizeAnimationDuration(int sizeAnimationDuration);
    void setEasingType(QEasingCurve::Type easingType);
    void setVipsAlwaysOnTop(bool vipsAlwaysOnTop);

signals:
    void modelChanged();
    void delegateChanged();
    void spacingChanged();
    void centerVerticallyChanged();
    void vipFactorChanged(int vipFactor);
    void itemAspectRatioChanged();
    void aspectRatioToleranceChanged();
    void lastRowCenterAlignedChanged();
    void animateMovementChanged();
    void animationDurationChanged();
    void animationsEnabledChanged();
    void positionAnimationDurationChanged();
    void sizeAnimationDurationChanged();
    void easingTypeChanged();
    void vipsAlwaysOnTopChanged();

public slots:
    // Counts the rows and hands the counts to the grid logic.
    void updateLogicGridItemCounts();
    // Releases the items of rows first..last before they leave the model.
    void handleRemovedRows(const QModelIndex& parent, int first, int last);
    // Requests a refresh.
    void refreshItems();
    // Hands the item's size to the grid logic as its canvas.
    void updateGridCanvasSize();

private:
    friend struct VideoAutoGridTestAccess;

    struct Counts {
        int vips = 0;
        int normals = 0;
    };
    // One delegate item and the row object it shows, watched so that an
    // object deleted without the model saying so is never taken for a new
    // one at the same address.
    struct Entry {
        QPointer<QObject> row;
        QQuickItem* item = nullptr;
    };

    Counts countItems() const;
    QObject* rowObject(int row) const;
    void requestRefresh();
    void onRefreshTimer();
    void layoutItems();
    // The new delegate item of |row|, entered in the item map; null when the delegate yields none.
    QQuickItem* createItem(QObject* row, int index);
    void animateItem(QQuickItem* item, const QRectF& target);
    void finishAnimations();
    void releaseItem(QQuickItem* item);
    void clearItems();
    // Rows whose delegate yielded nothing are retried after the next change
    // of counts, canvas, model or delegate.
    void forgetFailedRows();
    void onModelDestroyed();
    void onDelegateDestroyed();

    GridLogic* m_logic = nullptr;
    QPointer<SortFilterProxyModelWithSize> m_model;
    QPointer<QQmlComponent> m_delegate;
    QHash<QObject*, Entry> m_items;
    QHash<QQuickItem*, QParallelAnimationGroup*> m_animations;
    QSet<QObject*> m_failedRows;
    bool m_delegateWarned = false;
    QTimer* m_refreshTimer = nullptr;
    bool m_refreshPending = false;
    bool m_animateMovement = true;
    int m_animationDuration = 300;
    bool m_animationsEnabled = false;
    int m_positionAnimationDuration = 300;
    int m_sizeAnimationDuration = 300;
    QEasingCurve::Type m_easingType = QEasingCurve::OutCubic;
    bool m_vipsAlwaysOnTop = false;
    // Deferred refreshes run and layout passes made, for the tests.
    int m_refreshPasses = 0;
    int m_layoutPasses = 0;
};
