/*
 * Runs the real server binary as a child process for the tests and points the client in this
 * process at it. start() launches it on a port of its own choosing, reads that port from its
 * output, then trusts its certificate and sets the host, so client requests belong after a
 * successful start(). The demo accounts come from separate short runs of the same binary, which do
 * not touch the running server.
 */
#include "server_process.h"

#include "utils/constants.h"
#include "utils/tls_trust.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace {
const QString serverBinary = QStringLiteral(FULVANE_SERVER_BINARY);
}

ServerProcess::ServerProcess() = default;

ServerProcess::~ServerProcess() {
    // The server is stopped here, before the members go, so the temporary folder is removed only
    // after the wait for its process.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool ServerProcess::start() {
    const QString db = m_dir.filePath(QStringLiteral("fulvane.db"));
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(serverBinary, {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                                   QStringLiteral("--db"), db, QStringLiteral("--seed-demo")});
    if (!m_process.waitForStarted(10000)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(serverBinary, m_process.errorString());
        return false;
    }

    // The server prints "listening on https://HOST:PORT" once it accepts.
    static const QRegularExpression listening(
        QStringLiteral("listening on https://[^:\\s]+:(\\d+)"));
    QByteArray output;
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        m_process.waitForReadyRead(200);
        output += m_process.readAllStandardOutput();
        const auto match = listening.match(QString::fromUtf8(output));
        if (match.hasMatch()) {
            m_port = match.captured(1).toUShort();
            break;
        }
        // Checked after the output is read and matched, so an early exit ends the wait at once
        // instead of using up the 60 seconds.
        if (m_process.state() == QProcess::NotRunning)
            break;
    }
    // Zero stands for both a timeout and an early exit, and the collected output tells them apart.
    if (m_port == 0) {
        m_error = QStringLiteral("the server did not report its port; it wrote:\n%1\n%2")
                      .arg(QString::fromUtf8(output),
                           QString::fromUtf8(m_process.readAllStandardError()));
        return false;
    }

    if (!TlsTrust::addCaFile(m_dir.filePath(QStringLiteral("tls/server.crt")))) {
        m_error = QStringLiteral("the server made no certificate under tls/");
        return false;
    }
    Constants::setServerHost(QStringLiteral("localhost:%1").arg(m_port));
    return true;
}

std::vector<DemoLogin> ServerProcess::demoLogins() const {
    QProcess print;
    print.start(serverBinary, {QStringLiteral("--print-demo-logins")});
    print.waitForFinished(10000);
    std::vector<DemoLogin> logins;
    const auto lines =
        QString::fromUtf8(print.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'\t');
        // A line such as "3<tab>mail<tab>password" gives codRol 3; a line with more or fewer
        // fields is skipped.
        if (fields.size() == 3)
            logins.push_back({fields[0].toInt(), fields[1], fields[2]});
    }
    return logins;
}

// Returns the first account listed with this role, or an empty login with codRol 0 if there is
// none. Each call runs the binary again.
DemoLogin ServerProcess::demoLogin(int codRol) const {
    for (const DemoLogin& login : demoLogins()) {
        if (login.codRol == codRol)
            return login;
    }
    return {};
}
