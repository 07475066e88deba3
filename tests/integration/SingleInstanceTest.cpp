/*
 * Checks that one instance per data folder holds a Unix socket, and that later starts pass their
 * request to it. Claims go through ClaimOrHandOver, and the running instance answers once Serve
 * has been called and while its event loop turns. For that reason later starts and raw clients run
 * on other threads, and the test's thread waits with QTest::qWaitFor instead of blocking. Other
 * tests put a dead or a silent socket at the path beforehand, or look at the files left around it.
 */
#include "support/TestSupport.h"

#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <future>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Claim = SingleInstance::Claim;
using Request = SingleInstance::Request;

// A later start: claims the folder from another thread, as a second process would, while the
// test's thread keeps the running instance's event loop turning.
std::future<Claim> LaterStart(const QString& folder, Request request, int answerTimeoutMs,
                              const QString& className = {}) {
    // The capture is by value because the thread outlives this call: className may refer to a
    // temporary such as the default argument. The SingleInstance is also created inside the
    // thread, so that it belongs to the thread that uses it. The future must be kept by the
    // caller, since destroying one from std::async waits for the thread.
    return std::async(std::launch::async, [=] {
        SingleInstance later(folder);
        later.SetAnswerTimeout(answerTimeoutMs);
        return later.ClaimOrHandOver(request, className);
    });
}

// Polls with a zero wait so that events are handled between the checks. Calling get at once would
// block the thread that has to answer, and the later start would run into its timeout. After a
// failed wait, get still blocks until the thread returns.
Claim AwaitClaim(std::future<Claim>& claim) {
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return claim.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        30000));
    return claim.get();
}

// A Unix socket bound at path, as a program leaves it: listening (but never answering) when
// listen is true, or closed without removing the file, as after a crash.
int BindRawSocket(const QString& path, bool listen) {
    // With listen true the caller owns the returned descriptor and must close it and remove the
    // file; otherwise the result is -1 and just the file remains.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The address was zeroed, so a path shorter than sun_path stays terminated after the copy. The
    // path must fit, as the copy takes its full length.
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    if (listen) {
        EXPECT_EQ(::listen(fd, 4), 0);
        return fd;
    }
    ::close(fd);
    return -1;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    ScopedWorkDir m_folder;
};

TEST_F(SingleInstanceTest, SocketIsNamedByUserAndCanonicalFolder) {
    const QString path = SingleInstance::SocketPathFor(m_folder.Path());
    EXPECT_EQ(QFileInfo(path).path(), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("kestova-")));

    // The folder "other" contains a link back to its parent, so "other/link" and "/other/.." are
    // two spellings of one folder and must give one socket. "other" itself is a different folder
    // and must get a different one.
    ASSERT_TRUE(QDir().mkdir(m_folder.FilePath(QStringLiteral("other"))));
    ASSERT_TRUE(QFile::link(m_folder.Path(), m_folder.FilePath(QStringLiteral("other/link"))));
    EXPECT_EQ(SingleInstance::SocketPathFor(m_folder.FilePath(QStringLiteral("other/link"))), path);
    EXPECT_EQ(SingleInstance::SocketPathFor(m_folder.Path() + QStringLiteral("/other/..")), path);
    EXPECT_NE(SingleInstance::SocketPathFor(m_folder.FilePath(QStringLiteral("other"))), path);

    // A runtime folder too deep for a socket's address gives way to the temporary folder.
    const QString deep = m_folder.FilePath(QString(90, QLatin1Char('d')));
    // The deep folder really exists, so its length is what rules it out. Its last part alone takes
    // 90 of the 108 bytes that a socket address can hold on Linux.
    ASSERT_TRUE(QDir().mkpath(deep));
    ScopedEnv runtime("XDG_RUNTIME_DIR", deep.toLocal8Bit());
    EXPECT_EQ(QFileInfo(SingleInstance::SocketPathFor(m_folder.Path())).path(), QDir::tempPath());
}

TEST_F(SingleInstanceTest, LaterStartsHandTheirRequestsOver) {
    SingleInstance running(m_folder.Path());
    ASSERT_EQ(running.ClaimOrHandOver(Request::Activate), Claim::Claimed);
    running.Serve();
    QSignalSpy rollCalls(&running, &SingleInstance::RollCallRequested);
    QSignalSpy activations(&running, &SingleInstance::ActivateRequested);
    QStringList classes;
    QObject::connect(&running, &SingleInstance::ClassRequested,
                     [&](const QString& name) { classes << name; });

    // The counts are running totals and not steps: the third row is the second roll call, so it
    // expects 2 roll calls and still 1 activation.
    const struct {
        Request request;
        QString className;
        int rollCalls;
        int activations;
    } steps[] = {{Request::RollCall, {}, 1, 0},
                 {Request::Activate, {}, 1, 1},
                 {Request::RollCall, QStringLiteral("二班 A"), 2, 1},
                 {Request::Activate, QStringLiteral("默认班级"), 2, 2}};
    for (const auto& step : steps) {
        auto claim = LaterStart(m_folder.Path(), step.request, 10000, step.className);
        EXPECT_EQ(AwaitClaim(claim), Claim::HandedOver);
        // The later start can have its answer before the signal has been counted here, so the
        // event loop is given more time.
        EXPECT_TRUE(QTest::qWaitFor([&] { return rollCalls.size() == step.rollCalls; }, 5000));
        EXPECT_EQ(activations.size(), step.activations);
    }
    // Just the two steps with a class name may show up here; a request without one must not emit
    // ClassRequested with an empty name.
    EXPECT_EQ(classes, (QStringList{"二班 A", "默认班级"}));
}

TEST_F(SingleInstanceTest, RequestsWaitUntilStartUpIsDone) {
    SingleInstance running(m_folder.Path());
    ASSERT_EQ(running.ClaimOrHandOver(Request::Activate), Claim::Claimed);
    QSignalSpy rollCalls(&running, &SingleInstance::RollCallRequested);
    auto claim = LaterStart(m_folder.Path(), Request::RollCall, 10000);
    // Still starting up: the event loop turns, but nothing is answered.
    QTest::qWait(300);
    // A zero wait that times out shows that the later start is still waiting. The 300 ms spent so
    // far are far below its limit of 10 seconds, so it has not given up either.
    EXPECT_EQ(claim.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_EQ(rollCalls.size(), 0);
    running.Serve();
    EXPECT_EQ(AwaitClaim(claim), Claim::HandedOver);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rollCalls.size() == 1; }, 5000));
}

TEST_F(SingleInstanceTest, SocketLeftByACrashIsTakenOver) {
    const QString path = SingleInstance::SocketPathFor(m_folder.Path());
    BindRawSocket(path, false);
    ASSERT_TRUE(QFileInfo::exists(path));
    // The file exists but nobody listens behind it, so the connection fails and no request is
    // handed over.
    EXPECT_FALSE(SingleInstance::HandOverTo(m_folder.Path(), Request::RollCall, 1000));

    SingleInstance running(m_folder.Path());
    ASSERT_EQ(running.ClaimOrHandOver(Request::Activate), Claim::Claimed);
    running.Serve();
    // A successful claim alone would not show that the stale file was replaced by a working
    // socket, so a later start has to get through as well.
    auto claim = LaterStart(m_folder.Path(), Request::Activate, 10000);
    EXPECT_EQ(AwaitClaim(claim), Claim::HandedOver);
}

TEST_F(SingleInstanceTest, SilentInstanceIsNeitherReplacedNorJoined) {
    const QString path = SingleInstance::SocketPathFor(m_folder.Path());
    // The kernel completes connections to a listening socket without an accept call. The later
    // start therefore connects, gets no reply and has to end through its own timeout.
    const int fd = BindRawSocket(path, true);
    SingleInstance later(m_folder.Path());
    later.SetAnswerTimeout(500);
    EXPECT_EQ(later.ClaimOrHandOver(Request::RollCall), Claim::NoAnswer);
    EXPECT_TRUE(later.ErrorText().contains(QStringLiteral("没有回应")));
    EXPECT_TRUE(later.ErrorText().contains(m_folder.Path()));
    // The silent one keeps its socket: it is alive, only busy.
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    ::close(fd);
    // Closing the descriptor does not remove a socket's file, so the test removes it.
    QFile::remove(path);
}

TEST_F(SingleInstanceTest, NothingRunningMeansNoHandOverAndNoSocket) {
    const QString path = SingleInstance::SocketPathFor(m_folder.Path());
    // Asking for a hand-over is not a claim: when nothing runs, it must fail without creating the
    // socket.
    EXPECT_FALSE(SingleInstance::HandOverTo(m_folder.Path(), Request::RollCall, 1000));
    EXPECT_FALSE(QFileInfo::exists(path));
    {
        // The inner block ends the instance's life before the last check, which looks at what its
        // destructor leaves.
        SingleInstance running(m_folder.Path());
        ASSERT_EQ(running.ClaimOrHandOver(Request::Activate), Claim::Claimed);
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    EXPECT_FALSE(QFileInfo::exists(path)) << "an instance that ends takes its socket away";
}

TEST_F(SingleInstanceTest, SocketIsThisUsersOnlyAndLeavesNothingBehind) {
    const QString path = SingleInstance::SocketPathFor(m_folder.Path());
    const QDir socketFolder = QFileInfo(path).dir();
    // QDir leaves sockets out of a listing unless System is set, and names with a leading dot
    // unless Hidden is set. Without these flags leftovers could go unnoticed.
    const QDir::Filters everything =
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
    // The listing has to be taken before the claim, since the names found here are subtracted from
    // the later listing.
    const QStringList before = socketFolder.entryList(everything);
    SingleInstance running(m_folder.Path());
    ASSERT_EQ(running.ClaimOrHandOver(Request::Activate), Claim::Claimed);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    // Owner read, write and execute, with nothing for group and others.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // Only the socket is new: the folder it was made in and the claim's lock file are gone.
    QStringList added = socketFolder.entryList(everything);
    for (const QString& name : before)
        added.removeOne(name);
    EXPECT_EQ(added, QStringList{QFileInfo(path).fileName()});
}

// A request line is read up to 127 bytes, its line break included; the rest of a longer line
// is never looked at (what QIODevice::readLine(128) did when the exchange was first written).
TEST_F(SingleInstanceTest, RequestLinesAreCutAtTheLimit) {
    SingleInstance running(m_folder.Path());
    ASSERT_EQ(running.ClaimOrHandOver(Request::Activate), Claim::Claimed);
    running.Serve();
    QStringList classes;
    QObject::connect(&running, &SingleInstance::ClassRequested,
                     [&](const QString& name) { classes << name; });
    const QByteArray prefix = "activate class:";
    // A whole line of 127 bytes, then one of 136 that is cut after 127, without its break.
    const QByteArray whole = QByteArray(127 - prefix.size() - 1, 'a');
    const QByteArray cut = QByteArray(127 - prefix.size(), 'b');
    for (const QByteArray& name : {whole, cut + "cccccccc"}) {
        // Capturing by reference works because the answer is awaited within the same round of the
        // loop, while name and running still exist.
        auto answer = std::async(std::launch::async, [&] {
            QLocalSocket socket;
            socket.connectToServer(running.SocketPath());
            if (!socket.waitForConnected(5000))
                return QByteArray("(no connection)");
            socket.write(prefix + name + '\n');
            socket.waitForBytesWritten(5000);
            // Reads on until the other side closes the connection or 5 seconds pass without data.
            // What has arrived stays buffered, so readAll returns it even after the close.
            while (socket.state() == QLocalSocket::ConnectedState &&
                   socket.waitForReadyRead(5000)) {
            }
            return socket.readAll();
        });
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            20000));
        EXPECT_EQ(answer.get(), "ok\n");
    }
    EXPECT_EQ(classes, (QStringList{QString::fromLatin1(whole), QString::fromLatin1(cut)}));
}

TEST_F(SingleInstanceTest, StrangeRequestsAreTurnedAway) {
    SingleInstance running(m_folder.Path());
    ASSERT_EQ(running.ClaimOrHandOver(Request::Activate), Claim::Claimed);
    running.Serve();
    QSignalSpy rollCalls(&running, &SingleInstance::RollCallRequested);
    QSignalSpy activations(&running, &SingleInstance::ActivateRequested);

    // The second row begins with a valid word, so it shows that a request must match as a whole
    // and not by its start.
    const struct {
        QByteArray request;
        QByteArray answer;
    } cases[] = {
        {"quit\n", "?\n"},
        {"roll-call now\n", "?\n"},
        // Too long to be a request: dropped without an answer.
        {QByteArray(200, 'x'), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.left(20).toStdString());
        auto answer = std::async(std::launch::async, [&] {
            QLocalSocket socket;
            socket.connectToServer(running.SocketPath());
            // This text keeps a failed connection apart from the empty answer that the last row
            // expects.
            if (!socket.waitForConnected(5000))
                return QByteArray("(no connection)");
            socket.write(c.request);
            socket.waitForBytesWritten(5000);
            while (socket.state() == QLocalSocket::ConnectedState &&
                   socket.waitForReadyRead(5000)) {
            }
            return socket.readAll();
        });
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            20000));
        EXPECT_EQ(answer.get(), c.answer);
    }
    EXPECT_EQ(rollCalls.size(), 0);
    EXPECT_EQ(activations.size(), 0);
}

}  // namespace
