#pragma once

namespace libkelo {

// Registers the company directory's types for QML and queued connections.
void registerDirectoryTypes();

} // namespace libkelo
