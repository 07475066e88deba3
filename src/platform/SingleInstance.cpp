#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace {

constexpr int kConnectTimeoutMs = 2000;
constexpr int kLockTimeoutMs = 10000;
// A start that connects but says nothing is dropped after this long.
constexpr int kRequestTimeoutMs = 5000;
// A request word, a blank and a class name of at most 20 characters of 4 bytes each.
constexpr qsizetype kMaxRequestBytes = 128;
// A line is taken with at most this many bytes, its line break included; a longer one is cut
// there (the rule of QIODevice::readLine(kMaxRequestBytes), which the exchange was first written
// with).
constexpr qsizetype kMaxLineBytes = kMaxRequestBytes - 1;
// What one connection's reading keeps at most before it looks for the line.
constexpr qsizetype kMaxBufferedBytes = 64 * 1024;
// sun_path holds 108 bytes with the terminating zero; keep well inside it.
constexpr qsizetype kMaxSocketPathBytes = 100;
// Starts that may wait to be accepted while the running instance is busy.
constexpr int kBacklog = 50;
// After an accept that failed for want of resources, the listener rests this long.
constexpr int kAcceptRetryMs = 1000;

const QByteArray kAnswerTaken = QByteArrayLiteral("ok\n");

// Held while a start claims its folder, so that two starts at the same moment take turns. A
// flock() and not a QLockFile, which writes its owner into the file and syncs it to disk (a
// millisecond of every start, more where the runtime folder is on a disk): the kernel lets go of
// a flock however its process ends, so no stale lock is ever left to judge. The holder removes
// the file before letting go; a start that locked a file so removed tries the new one. Not taken
// (an unwritable folder, a lock held too long), the claim goes on without it.
class ClaimLock {
public:
    explicit ClaimLock(const QString& path) : m_path(QFile::encodeName(path)) {
        const QDeadlineTimer deadline(kLockTimeoutMs);
        do {
            m_fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (m_fd < 0)
                return;
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0 && StillAtPath())
                return;
            ::close(m_fd);
            m_fd = -1;
            QThread::msleep(kLockRetryMs);
        } while (!deadline.hasExpired());
    }
    ~ClaimLock() { Release(); }
    ClaimLock(const ClaimLock&) = delete;
    ClaimLock& operator=(const ClaimLock&) = delete;

    void Release() {
        if (m_fd < 0)
            return;
        ::unlink(m_path.constData());
        ::close(m_fd);
        m_fd = -1;
    }

private:
    static constexpr unsigned long kLockRetryMs = 5;

    bool StillAtPath() const {
        struct stat locked {};
        struct stat atPath {};
        return ::fstat(m_fd, &locked) == 0 && ::stat(m_path.constData(), &atPath) == 0 &&
               locked.st_dev == atPath.st_dev && locked.st_ino == atPath.st_ino;
    }

    QByteArray m_path;
    int m_fd = -1;
};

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

// The first line of what was read, cut at kMaxLineBytes; nothing while no line break has come.
std::optional<QByteArray> FirstLine(const QByteArray& received) {
    const qsizetype end = received.indexOf('\n');
    if (end < 0)
        return std::nullopt;
    return received.left(std::min(end + 1, kMaxLineBytes));
}

// Closes the socket it holds when it goes.
class OwnedSocket {
public:
    explicit OwnedSocket(int socket) : m_socket(socket) {}
    ~OwnedSocket() {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    OwnedSocket(const OwnedSocket&) = delete;
    OwnedSocket& operator=(const OwnedSocket&) = delete;
    int Get() const { return m_socket; }
    // Hands the socket over to the caller, who closes it.
    int Release() { return std::exchange(m_socket, -1); }

private:
    int m_socket;
};

bool ToAddress(const QByteArray& path, sockaddr_un* address) {
    *address = {};
    address->sun_family = AF_UNIX;
    if (path.size() + 1 > static_cast<qsizetype>(sizeof address->sun_path))
        return false;
    std::memcpy(address->sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

// Waits until socket is ready for events; false when the deadline passes first.
bool WaitFor(int socket, short events, const QDeadlineTimer& deadline) {
    pollfd ready{socket, events, 0};
    for (;;) {
        const int count = poll(&ready, 1, static_cast<int>(deadline.remainingTime()));
        if (count > 0)
            return true;
        if (count == 0 || errno != EINTR)
            return false;
    }
}

// Only a process of the same user may give or take requests; anyone else's socket at our
// name (possible in a shared temporary folder) is not ours.
bool PeerIsThisUser(int socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           credentials.uid == getuid();
}

QString SocketFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

}  // namespace

// One connection of a later start to the running instance: reads its request line and hands it
// to the instance, which answers through Finish. Ends itself once answered, when the start goes
// away, sends more than a request holds, or says nothing for kRequestTimeoutMs.
class SingleInstance::Peer : public QObject {
public:
    Peer(int socket, SingleInstance* instance)
        : QObject(instance),
          m_socket(socket),
          m_instance(instance),
          m_notifier(new QSocketNotifier(socket, QSocketNotifier::Read, this)) {
        connect(m_notifier, &QSocketNotifier::activated, this, &Peer::Read);
        QTimer::singleShot(kRequestTimeoutMs, this, &Peer::End);
        Read();
    }
    ~Peer() override { Close(); }

    // Sends answer and ends the connection.
    void Finish(const QByteArray& answer) {
        if (m_socket >= 0) {
            // A few bytes into an empty socket: they fit at once, or the start is gone.
            [[maybe_unused]] const ssize_t sent =
                send(m_socket, answer.constData(), static_cast<std::size_t>(answer.size()),
                     MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        End();
    }

private:
    void Read() {
        if (m_socket < 0)
            return;
        bool ended = false;
        while (m_received.size() <= kMaxBufferedBytes) {
            char chunk[512];
            const ssize_t count = recv(m_socket, chunk, sizeof chunk, 0);
            if (count > 0) {
                m_received.append(chunk, count);
                continue;
            }
            if (count < 0 && errno == EINTR)
                continue;
            ended = count == 0 || errno != EAGAIN;
            break;
        }
        if (const std::optional<QByteArray> line = FirstLine(m_received)) {
            m_instance->TakeRequest(this, *line);
            return;
        }
        if (ended || m_received.size() > kMaxRequestBytes)
            End();
    }

    void Close() {
        if (m_socket < 0)
            return;
        m_notifier->setEnabled(false);
        ::close(m_socket);
        m_socket = -1;
    }

    void End() {
        Close();
        deleteLater();
    }

    int m_socket;
    SingleInstance* m_instance;
    QSocketNotifier* m_notifier;
    QByteArray m_received;
};

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder), m_socketPath(SocketPathFor(folder)) {}

SingleInstance::~SingleInstance() {
    if (m_listener < 0)
        return;
    delete m_listenerNotifier;
    ::close(m_listener);
    ::unlink(QFile::encodeName(m_socketPath).constData());
}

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
    // socket listening.
    ClaimLock lock(m_socketPath + QStringLiteral(".lock"));

    const OwnedSocket socket(Connect(m_socketPath));
    if (socket.Get() >= 0) {
        lock.Release();
        if (Send(socket.Get(), request, className, m_answerTimeoutMs))
            return Claim::HandedOver;
        m_errorText = tr("Kestova 已在这个文件夹中运行，但没有回应：\r\n%1")
                          .arg(QDir::toNativeSeparators(m_folder));
        return Claim::NoAnswer;
    }
    // Nobody answers at the socket: what is left there belongs to an instance that crashed.
    ::unlink(QFile::encodeName(m_socketPath).constData());
    return Listen() ? Claim::Claimed : Claim::Unguarded;
}

bool SingleInstance::HandOverTo(const QString& folder, Request request, int answerTimeoutMs,
                                const QString& className) {
    const OwnedSocket socket(Connect(SocketPathFor(folder)));
    return socket.Get() >= 0 && Send(socket.Get(), request, className, answerTimeoutMs);
}

int SingleInstance::Connect(const QString& socketPath) {
    sockaddr_un address;
    if (!ToAddress(QFile::encodeName(socketPath), &address))
        return -1;
    OwnedSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.Get() < 0)
        return -1;
    const QDeadlineTimer deadline(kConnectTimeoutMs);
    while (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
           0) {
        if (errno == EINTR)
            continue;
        // Every waiting place of a busy instance is taken: try again in a moment.
        if (errno == EAGAIN && !deadline.hasExpired()) {
            poll(nullptr, 0, 10);
            continue;
        }
        if (errno != EINPROGRESS || !WaitFor(socket.Get(), POLLOUT, deadline))
            return -1;
        int error = 0;
        socklen_t size = sizeof error;
        if (getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return -1;
        break;
    }
    if (!PeerIsThisUser(socket.Get()))
        return -1;
    return socket.Release();
}

bool SingleInstance::Send(int socket, Request request, const QString& className,
                          int answerTimeoutMs) {
    const QDeadlineTimer deadline(answerTimeoutMs);
    const QByteArray line = RequestLine(request, className);
    for (qsizetype sent = 0; sent < line.size();) {
        const ssize_t count = send(socket, line.constData() + sent,
                                   static_cast<std::size_t>(line.size() - sent), MSG_NOSIGNAL);
        if (count > 0)
            sent += count;
        else if (count < 0 && errno != EINTR &&
                 (errno != EAGAIN || !WaitFor(socket, POLLOUT, deadline)))
            return false;
    }
    QByteArray answer;
    for (;;) {
        if (const std::optional<QByteArray> taken = FirstLine(answer))
            return *taken == kAnswerTaken;
        if (answer.size() > kMaxRequestBytes)
            return false;
        char chunk[256];
        const ssize_t count = recv(socket, chunk, sizeof chunk, 0);
        if (count > 0)
            answer.append(chunk, count);
        else if (count == 0)  // closed without an answer
            return false;
        else if (errno != EINTR && (errno != EAGAIN || !WaitFor(socket, POLLIN, deadline)))
            return false;
    }
}

bool SingleInstance::Listen() {
    const QByteArray path = QFile::encodeName(m_socketPath);
    sockaddr_un address;
    if (!ToAddress(path, &address)) {
        m_errorText = QStringLiteral("%1: the path is too long for a socket").arg(m_socketPath);
        return false;
    }
    // The socket is made in a folder of this user's own, closed to everyone else, and moved to
    // its place only once it is closed to everyone else too: no other user can ever connect.
    QByteArray folder = QFile::encodeName(QFileInfo(m_socketPath).absolutePath()) +
                        QByteArrayLiteral("/kestova-XXXXXX");
    if (!mkdtemp(folder.data())) {
        m_errorText = QStringLiteral("%1: %2").arg(m_socketPath,
                                                   QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const QByteArray made = folder + QByteArrayLiteral("/s");
    OwnedSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    sockaddr_un madeAddress;
    const bool listening = socket.Get() >= 0 && ToAddress(made, &madeAddress) &&
                           ::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&madeAddress),
                                  sizeof madeAddress) == 0 &&
                           ::listen(socket.Get(), kBacklog) == 0 &&
                           ::chmod(made.constData(), S_IRWXU) == 0 &&
                           ::rename(made.constData(), path.constData()) == 0;
    const int error = errno;
    if (!listening)
        ::unlink(made.constData());
    ::rmdir(folder.constData());
    if (!listening) {
        m_errorText = QStringLiteral("%1: %2").arg(m_socketPath,
                                                   QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    m_listener = socket.Release();
    m_listenerNotifier = new QSocketNotifier(m_listener, QSocketNotifier::Read, this);
    // Later starts wait in the backlog until Serve.
    m_listenerNotifier->setEnabled(false);
    connect(m_listenerNotifier, &QSocketNotifier::activated, this, &SingleInstance::AcceptPending);
    return true;
}

void SingleInstance::Serve() {
    if (!m_listenerNotifier)
        return;
    m_listenerNotifier->setEnabled(true);
    AcceptPending();
}

void SingleInstance::AcceptPending() {
    for (;;) {
        const int socket = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN) {
                // Out of descriptors or memory: rest rather than spin on a socket that stays
                // readable, and try again in a while.
                m_listenerNotifier->setEnabled(false);
                QTimer::singleShot(kAcceptRetryMs, this, &SingleInstance::Serve);
            }
            return;
        }
        if (!PeerIsThisUser(socket)) {
            ::close(socket);
            continue;
        }
        new Peer(socket, this);
    }
}

void SingleInstance::TakeRequest(Peer* peer, QByteArray line) {
    line.chop(line.endsWith('\n') ? 1 : 0);
    const qsizetype classAt = line.indexOf(kClassPrefix);
    const QByteArray word = classAt < 0 ? line : line.left(classAt);
    const QString className =
        classAt < 0 ? QString() : QString::fromUtf8(line.mid(classAt + kClassPrefix.size()));
    const bool rollCall = word == RequestWord(Request::RollCall);
    const bool activate = word == RequestWord(Request::Activate);
    peer->Finish(rollCall || activate ? kAnswerTaken : QByteArrayLiteral("?\n"));
    if ((rollCall || activate) && !className.isEmpty())
        Q_EMIT ClassRequested(className);
    if (rollCall)
        Q_EMIT RollCallRequested();
    else if (activate)
        Q_EMIT ActivateRequested();
}
