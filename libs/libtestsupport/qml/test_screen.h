// A screen that a test adds to the platform through QWindowSystemInterface
// and removes again; the screens of one virtual desktop share their sibling list.
#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>

class TestScreen : public QPlatformScreen {
public:
    TestScreen(const QRect& geometry, QList<QPlatformScreen*>* desktop)
        : m_geometry(geometry)
        , m_available(geometry)
        , m_desktop(desktop)
    {
    }
    QRect geometry() const override { return m_geometry; }
    QRect availableGeometry() const override { return m_available; }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_ARGB32_Premultiplied; }
    QList<QPlatformScreen*> virtualSiblings() const override { return *m_desktop; }
    void setGeometry(const QRect& geometry)
    {
        m_geometry = geometry;
        m_available = geometry;
        QWindowSystemInterface::handleScreenGeometryChange(screen(), geometry, geometry);
    }
    // A panel appears or goes: the screen stays, its free area changes.
    void setAvailableGeometry(const QRect& available)
    {
        m_available = available;
        QWindowSystemInterface::handleScreenGeometryChange(screen(), m_geometry, available);
    }

private:
    QRect m_geometry;
    QRect m_available;
    QList<QPlatformScreen*>* m_desktop;
};
