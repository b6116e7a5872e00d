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

// The server refused a request (a 4xx status) and said why in its JSON
// answer. The reason is the server's own text, shown to the user as it came;
// its text form is "Exception: " + reason like every ApiException, so
// errorTextForUser() gives the bare reason.
class ServerRefusal : public ApiException {
public:
    ServerRefusal(int status, QString reason);
    int status() const { return m_status; }
    QString reason() const { return message().toString(); }

private:
    int m_status;
};

// What a screen shows for a failure: the server's reason, as it came, when the
// server refused; otherwise the screen's own text for the failure.
QString refusalOr(const std::exception& error, const QString& otherwise);

// The text form of any failure a service raises: ApiException's
// "Exception: ..." and the other kinds' own texts.
QString errorText(const std::exception& error);

// The text form with every "Exception: " removed, as screens show it.
QString errorTextForUser(const std::exception& error);
