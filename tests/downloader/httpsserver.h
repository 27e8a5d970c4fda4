#pragma once
// A real HTTPS server on loopback for the downloader tests: a CA, a second CA nobody trusts and a
// certificate for "localhost" made with openssl at start, and the fixture server
// (tests/fixtures/https_server.py) serving the files of Root().
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class LoopbackHttpsServer
{
public:
    LoopbackHttpsServer();
    ~LoopbackHttpsServer();

    // False (with the reason in Error()) when the certificates or the server could not be made.
    bool Start();
    const QString &Error() const { return m_error; }

    // "https://localhost:<port>/"
    QString BaseUrl() const;
    // The same server by an address its certificate does not name.
    QString BaseUrlByAddress() const;
    QString CaFile() const { return m_dir.filePath("ca.pem"); }
    QString OtherCaFile() const { return m_dir.filePath("other_ca.pem"); }
    // Files under it are served below "/".
    QString Root() const { return m_dir.filePath("root"); }
    // Writes a file to serve, below Root(); returns its path.
    QString Serve(const QString &RelativePath, const QByteArray &Content) const;

private:
    bool Openssl(const QStringList &Arguments);

    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
    QString m_error;
};
