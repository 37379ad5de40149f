// The attached DialogCheck.isBehindDialog of any item: true while the item's
// ZentraWindow shows a dialog and the item is not part of the topmost one.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ZentraWindow;

class DialogCheck : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    QML_ATTACHED(DialogCheck)
    Q_PROPERTY(bool isBehindDialog READ isBehindDialog NOTIFY isBehindDialogChanged)

public:
    // |attachee| is the parent; only a Qt Quick item is ever updated.
    explicit DialogCheck(QObject* attachee);

    bool isBehindDialog() const { return m_isBehindDialog; }

    static DialogCheck* qmlAttachedProperties(QObject* attachee);

signals:
    void isBehindDialogChanged();

private:
    void update();

    bool m_isBehindDialog = false;
    ZentraWindow* m_window = nullptr;
};
