// The application's QML modules as one unit for the programs that link them.
#pragma once

namespace corvane {

// Keeps every QML module of the application in the program (each one
// registers its types with Qt when its library is loaded and the engine first
// imports it) and returns how many there are. Cheap; call it before an engine
// loads a document.
int linkQmlModules();

} // namespace corvane
