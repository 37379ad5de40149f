// Exceptions that end the client's start with a message for the user.
#pragma once

#include <QString>

#include <stdexcept>
#include <string>

namespace error {

// what() is the text for the log; title and text are already translated for the user.
class Error : public std::runtime_error {
public:
    Error(const std::string& message, QString title, QString text);

    const QString& title() const { return m_title; }
    const QString& text() const { return m_text; }

private:
    QString m_title;
    QString m_text;
};

// The main user-interface document could not be created.
class AppCorruptedError : public Error {
public:
    AppCorruptedError();
};

} // namespace error
