#include "httpsserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

LoopbackHttpsServer::LoopbackHttpsServer() = default;

LoopbackHttpsServer::~LoopbackHttpsServer()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

bool LoopbackHttpsServer::Openssl(const QStringList &Arguments)
{
    QProcess openssl;
    openssl.setWorkingDirectory(m_dir.path());
    openssl.start(QStringLiteral("openssl"), Arguments);
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        m_error = QStringLiteral("openssl %1: %2").arg(Arguments.join(' '), QString::fromLocal8Bit(openssl.readAllStandardError()));
        return false;
    }
    return true;
}

bool LoopbackHttpsServer::Start()
{
    if (!m_dir.isValid() || !QDir(m_dir.path()).mkpath("root")) {
        m_error = "no temporary folder";
        return false;
    }
    const QStringList caExtensions = {"-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                                      "keyUsage=critical,keyCertSign,cRLSign"};
    for (const char *ca : {"ca", "other_ca"})
        if (!Openssl(QStringList {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                  QString("/CN=Loopback Test %1").arg(ca), "-keyout", QString("%1.key").arg(ca),
                                  "-out", QString("%1.pem").arg(ca)} +
                     caExtensions))
            return false;
    QFile extensions(m_dir.filePath("server.ext"));
    if (!extensions.open(QIODevice::WriteOnly))
        return false;
    extensions.write("subjectAltName=DNS:localhost\nextendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n");
    extensions.close();
    if (!Openssl({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost", "-keyout", "server.key", "-out",
                  "server.csr"}) ||
        !Openssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-days",
                  "2", "-extfile", "server.ext", "-out", "server.pem"}))
        return false;

    const QString portFile = m_dir.filePath("port");
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(QStringLiteral("python3"), {HTTPS_SERVER_SCRIPT, "--cert", m_dir.filePath("server.pem"), "--key",
                                               m_dir.filePath("server.key"), "--root", Root(), "--port-file", portFile});
    if (!QTest::qWaitFor([&] { return QFileInfo::exists(portFile) || m_server.state() == QProcess::NotRunning; },
                         30000) ||
        !QFileInfo::exists(portFile)) {
        m_error = "the HTTPS server did not start";
        return false;
    }
    QFile port(portFile);
    port.open(QIODevice::ReadOnly);
    m_port = port.readAll().toInt();
    return m_port > 0;
}

QString LoopbackHttpsServer::BaseUrl() const
{
    return QString("https://localhost:%1/").arg(m_port);
}

QString LoopbackHttpsServer::BaseUrlByAddress() const
{
    return QString("https://127.0.0.1:%1/").arg(m_port);
}

QString LoopbackHttpsServer::Serve(const QString &RelativePath, const QByteArray &Content) const
{
    const QString path = QDir(Root()).filePath(RelativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(Content);
    return path;
}
