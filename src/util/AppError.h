#pragma once

#include <QByteArray>
#include <QException>
#include <QString>

// A failure of the core with the text the user sees. Windows catch it and show it in the error box;
// one that no window catches reaches the application's own handler, which does the same. Thrown in
// a part that QtConcurrent runs, it reaches the caller as itself.
class AppError : public QException {
public:
    explicit AppError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    void raise() const override { throw *this; }
    AppError *clone() const override { return new AppError(*this); }

private:
    QString m_message;
    QByteArray m_utf8;
};
