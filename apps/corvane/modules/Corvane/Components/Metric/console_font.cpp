#include "console_font.h"

#include <QFontDatabase>

ConsoleFont::ConsoleFont(QObject* parent)
    : QObject(parent)
    , m_family(QFontDatabase::systemFont(QFontDatabase::FixedFont).family())
{
}
