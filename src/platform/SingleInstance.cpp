#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kConnectTimeoutMs = 2000;
constexpr int kLockTimeoutMs = 10000;
// A start that connects but says nothing is dropped after this long.
constexpr int kRequestTimeoutMs = 5000;
constexpr qint64 kMaxRequestBytes = 64;
// sun_path holds 108 bytes with the terminating zero; keep well inside it.
constexpr qsizetype kMaxSocketPathBytes = 100;

const QByteArray kAnswerTaken = QByteArrayLiteral("ok\n");

QByteArray RequestLine(SingleInstance::Request request) {
    return request == SingleInstance::Request::RollCall ? QByteArrayLiteral("roll-call\n")
                                                        : QByteArrayLiteral("activate\n");
}

// Only a process of the same user may give or take requests; anyone else's socket at our
// name (possible in a shared temporary folder) is not ours.
bool PeerIsThisUser(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                      &credentials, &size) == 0 &&
           credentials.uid == getuid();
}

QString SocketFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

}  // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent),
      m_folder(folder),
      m_socketPath(SocketPathFor(folder)),
      m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::SocketPathFor(const QString& folder) {
    QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QDir(folder).absolutePath());
    const QByteArray key = QByteArray::number(getuid()) + '\n' + canonical.toUtf8();
    const QString name =
        QStringLiteral("kestova-") +
        QString::fromLatin1(
            QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32));
    const QString path = SocketFolder() + QLatin1Char('/') + name;
    if (QFile::encodeName(path).size() <= kMaxSocketPathBytes)
        return path;
    return QDir::tempPath() + QLatin1Char('/') + name;
}

SingleInstance::Claim SingleInstance::ClaimOrHandOver(Request request) {
    // Two starts at the same moment take turns here, so that the second finds the first's
    // socket listening. Without the lock (an unwritable folder) the claim still works, with a
    // narrow race left.
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    lock.tryLock(kLockTimeoutMs);

    QLocalSocket socket;
    if (Connect(socket, m_socketPath)) {
        lock.unlock();
        if (Send(socket, request, m_answerTimeoutMs))
            return Claim::HandedOver;
        m_errorText = QStringLiteral("Kestova 已在这个文件夹中运行，但没有回应：\r\n%1")
                          .arg(QDir::toNativeSeparators(m_folder));
        return Claim::NoAnswer;
    }
    // Nobody answers at the socket: what is left there belongs to an instance that crashed.
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath)) {
        m_errorText = m_server->errorString();
        return Claim::Unguarded;
    }
    return Claim::Claimed;
}

bool SingleInstance::HandOverTo(const QString& folder, Request request, int answerTimeoutMs) {
    QLocalSocket socket;
    return Connect(socket, SocketPathFor(folder)) && Send(socket, request, answerTimeoutMs);
}

bool SingleInstance::Connect(QLocalSocket& socket, const QString& socketPath) {
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    if (PeerIsThisUser(socket))
        return true;
    socket.abort();
    return false;
}

bool SingleInstance::Send(QLocalSocket& socket, Request request, int answerTimeoutMs) {
    socket.write(RequestLine(request));
    const QDeadlineTimer deadline(answerTimeoutMs);
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
        return false;
    while (!socket.canReadLine()) {
        if (socket.bytesAvailable() > kMaxRequestBytes ||
            !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return false;
    }
    return socket.readLine(kMaxRequestBytes) == kAnswerTaken;
}

void SingleInstance::Serve() {
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::AcceptPending,
            Qt::UniqueConnection);
    AcceptPending();
}

void SingleInstance::AcceptPending() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
        QTimer::singleShot(kRequestTimeoutMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        ReadRequest(socket);
    }
}

void SingleInstance::ReadRequest(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxRequestBytes)
            socket->abort();
        return;
    }
    const QByteArray line = socket->readLine(kMaxRequestBytes);
    const bool rollCall = line == RequestLine(Request::RollCall);
    const bool activate = line == RequestLine(Request::Activate);
    socket->write(rollCall || activate ? kAnswerTaken : QByteArrayLiteral("?\n"));
    socket->disconnectFromServer();
    if (rollCall)
        Q_EMIT RollCallRequested();
    else if (activate)
        Q_EMIT ActivateRequested();
}
