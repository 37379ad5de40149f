/*
 * Builds the exceptions: the message for the log goes to std::runtime_error, while
 * AppCorruptedError translates its title and text at construction, with the translators installed
 * then.
 */
#include "error.h"

#include <QCoreApplication>

namespace error {

Error::Error(const std::string& message, QString title, QString text)
    : std::runtime_error(message)
    , m_title(std::move(title))
    , m_text(std::move(text))
{
}

AppCorruptedError::AppCorruptedError()
    : Error("The application seems to be corrupted. Please try reinstalling the application.",
        QCoreApplication::translate("app", "tr_error"), QCoreApplication::translate("app", "tr_app_corrupted"))
{
}

} // namespace error
