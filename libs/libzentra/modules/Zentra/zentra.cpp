#include "zentra.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScreen>
#include <QWindow>
#include <QtQml/qqml.h>

namespace zentra {

namespace {

    constexpr const char* uri = "Zentra";

    void installLinkColour()
    {
        QPalette palette = QGuiApplication::palette();
        const QBrush link(QColor(0x00, 0x88, 0xcc));
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
            palette.setBrush(group, QPalette::Link, link);
        QGuiApplication::setPalette(palette);
    }

} // namespace

void initialize()
{
    installLinkColour();

    // Documents declare properties and parameters of type QScreen; only Qt makes screens.
    qmlRegisterUncreatableType<QScreen>(uri, 1, 0, "QScreen", QStringLiteral("This type is not creatable from Qml"));

    qmlRegisterAnonymousType<QQuickItem, 6>(uri, 1);
    qmlRegisterAnonymousType<QQuickWindow, 6>(uri, 1);
    qmlRegisterAnonymousType<QWindow, 2>(uri, 1);

    // Whatever the platform or the environment would choose.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
}

} // namespace zentra
