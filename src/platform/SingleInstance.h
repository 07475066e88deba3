#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

// One running program per roster folder. The first start for a folder listens on a local socket
// named from the folder (and the user); a later start for the same folder connects, passes its
// request on and ends, so that the roster is never opened twice and the hot key never fought
// over.
//
// The socket is a plain AF_UNIX stream socket watched by a QSocketNotifier (Qt Network, which
// the program would load for nothing else, stays out of it). What goes over it: one line
// "<request>[ class:<name>]\n" of at most 128 bytes from the later start, "ok\n" (taken) or
// "?\n" (not understood) back, then the running instance closes the connection.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Request { Activate, RollCall };
    enum class Claim {
        Claimed,     // this process is the folder's instance now
        HandedOver,  // the running instance took the request
        NoAnswer,    // an instance holds the folder but did not answer in time
        Unguarded,   // no socket could be made; this process runs without the guard
    };

    static constexpr int kAnswerTimeoutMs = 20000;

    // folder: the roster folder this instance stands for.
    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Becomes the folder's instance, or passes request to the one that already is. A class
    // name goes with the request: the running instance switches to that class first.
    Claim ClaimOrHandOver(Request request, const QString& className = {});
    // Answers the requests of later starts from now on; those that came in the meantime waited.
    void Serve();
    // Why the last claim was not Claimed or HandedOver.
    QString ErrorText() const { return m_errorText; }
    QString SocketPath() const { return m_socketPath; }
    // How long a later start waits for the running instance to answer.
    void SetAnswerTimeout(int milliseconds) { m_answerTimeoutMs = milliseconds; }

    // Passes request to the instance running for folder; false when none took it.
    static bool HandOverTo(const QString& folder, Request request,
                           int answerTimeoutMs = kAnswerTimeoutMs, const QString& className = {});
    // The socket of folder's instance: in $XDG_RUNTIME_DIR (else the temporary folder), named
    // from a hash of the user and the folder's canonical path.
    static QString SocketPathFor(const QString& folder);

Q_SIGNALS:
    void ActivateRequested();
    void RollCallRequested();
    // Comes before the request it was sent with.
    void ClassRequested(const QString& className);

private:
    class Peer;

    // Connects to a live instance of this user at socketPath; the connected socket, or -1.
    static int Connect(const QString& socketPath);
    // Sends request over socket and waits for the instance to take it.
    static bool Send(int socket, Request request, const QString& className, int answerTimeoutMs);
    // Listens at m_socketPath, reachable by this user only; false with m_errorText set.
    bool Listen();
    void AcceptPending();
    // Answers the request line a later start sent over peer, ends the connection, then emits
    // what the request asks for.
    void TakeRequest(Peer* peer, QByteArray line);

    QString m_folder;
    QString m_socketPath;
    int m_listener = -1;
    QSocketNotifier* m_listenerNotifier = nullptr;
    int m_answerTimeoutMs = kAnswerTimeoutMs;
    QString m_errorText;
};
