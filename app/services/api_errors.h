#pragma once

#include <QString>
#include <QVariant>
#include <exception>
#include <stdexcept>

// A failure with a message for the user (normally a Spanish text; the
// server's own "error" value is carried as it came). Its text form is
// "Exception: " followed by the message's text form.
class ApiException : public std::exception {
public:
    explicit ApiException(QVariant message);

    const QVariant& message() const { return m_message; }
    QString text() const { return m_text; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QVariant m_message;
    QString m_text;
    QByteArray m_utf8;
};

// An answer whose shape is not the one the operation needs (for example a
// user entry that is not a map).
class UnexpectedAnswerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text form of any failure a service raises: ApiException's
// "Exception: ..." and the other kinds' own texts.
QString errorText(const std::exception& error);

// The text form with every "Exception: " removed, as screens show it.
QString errorTextForUser(const std::exception& error);
