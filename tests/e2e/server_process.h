#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <vector>

// One demo account as `fulvane-server --print-demo-logins` lists it.
struct DemoLogin {
    int codRol = 0;
    QString email;
    QString password;
};

// The real club server, started on an ephemeral loopback port with a fresh
// demo database in a temporary folder and stopped on destruction. Once
// started, the client in this process trusts its certificate and addresses
// it through Constants.
class ServerProcess {
public:
    ServerProcess();
    ~ServerProcess();

    // False, with the reason in error(), when the server did not come up.
    bool start();
    QString error() const { return m_error; }
    quint16 port() const { return m_port; }
    // The server's SQLite file, for facts no screen changes.
    QString databasePath() const { return m_dir.filePath(QStringLiteral("fulvane.db")); }

    std::vector<DemoLogin> demoLogins() const;
    DemoLogin demoLogin(int codRol) const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};
