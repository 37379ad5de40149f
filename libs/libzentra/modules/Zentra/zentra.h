// Start-up of the UI library.
#pragma once

namespace zentra {

// The library's one-time start-up, on the GUI thread once the application
// object exists and before the first QML engine is made: the application
// palette's link colour, the 1.0 entries of module "Zentra" (QScreen as an
// uncreatable type, anonymous QQuickItem, QQuickWindow and QWindow), and the
// "Basic" style of Qt Quick Controls for the whole application.
void initialize();

} // namespace zentra
