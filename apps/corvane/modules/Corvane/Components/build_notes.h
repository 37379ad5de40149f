// The text of the build's notes file, compiled in (build_notes.cmake).
#pragma once

#include <QString>

namespace corvane {

// The notes file's text (UTF-8) as the build read it; empty without a file.
QString buildNotesMarkdown();

} // namespace corvane
