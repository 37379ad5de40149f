// Registration of the session folder's types for QML and queued connections.
#pragma once

namespace libkelo {

void registerSessionTypes();

} // namespace libkelo
