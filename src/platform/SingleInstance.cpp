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
// A request word, a blank and a class name of at most 20 characters of 4 bytes each.
constexpr qint64 kMaxRequestBytes = 128;
// sun_path holds 108 bytes with the terminating zero; keep well inside it.
constexpr qsizetype kMaxSocketPathBytes = 100;

const QByteArray kAnswerTaken = QByteArrayLiteral("ok\n");

QByteArray RequestWord(SingleInstance::Request request) {
    return request == SingleInstance::Request::RollCall ? QByteArrayLiteral("roll-call")
                                                        : QByteArrayLiteral("activate");
}

const QByteArray kClassPrefix = QByteArrayLiteral(" class:");

// "<request>[ class:<name>]\n": a class name holds no control character, so no line break.
QByteArray RequestLine(SingleInstance::Request request, const QString& className) {
    QByteArray line = RequestWord(request);
    if (!className.isEmpty())
        line += kClassPrefix + className.toUtf8();
    return line + '\n';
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

SingleInstance::Claim SingleInstance::ClaimOrHandOver(Request request, const QString& className) {
    // Two starts at the same moment take turns here, so that the second finds the first's
    // socket listening. Without the lock (an unwritable folder) the claim still works, with a
    // narrow race left.
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    lock.tryLock(kLockTimeoutMs);

    QLocalSocket socket;
    if (Connect(socket, m_socketPath)) {
        lock.unlock();
        if (Send(socket, request, className, m_answerTimeoutMs))
            return Claim::HandedOver;
        m_errorText = tr("Kestova 已在这个文件夹中运行，但没有回应：\r\n%1")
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

bool SingleInstance::HandOverTo(const QString& folder, Request request, int answerTimeoutMs,
                                const QString& className) {
    QLocalSocket socket;
    return Connect(socket, SocketPathFor(folder)) &&
           Send(socket, request, className, answerTimeoutMs);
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

bool SingleInstance::Send(QLocalSocket& socket, Request request, const QString& className,
                          int answerTimeoutMs) {
    socket.write(RequestLine(request, className));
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
    QByteArray line = socket->readLine(kMaxRequestBytes);
    line.chop(line.endsWith('\n') ? 1 : 0);
    const qsizetype classAt = line.indexOf(kClassPrefix);
    const QByteArray word = classAt < 0 ? line : line.left(classAt);
    const QString className =
        classAt < 0 ? QString() : QString::fromUtf8(line.mid(classAt + kClassPrefix.size()));
    const bool rollCall = word == RequestWord(Request::RollCall);
    const bool activate = word == RequestWord(Request::Activate);
    socket->write(rollCall || activate ? kAnswerTaken : QByteArrayLiteral("?\n"));
    socket->disconnectFromServer();
    if ((rollCall || activate) && !className.isEmpty())
        Q_EMIT ClassRequested(className);
    if (rollCall)
        Q_EMIT RollCallRequested();
    else if (activate)
        Q_EMIT ActivateRequested();
}
