/*
 * Runs work in a forked child under ptrace and kills it just before its nth system call that
 * changes a file, leaving the disk as a crash at that point would. The parent moves the child from
 * stop to stop and counts matching calls at their entry. If the child ends before the nth,
 * finished tells whether it exited with 0.
 */
#include "model/CrashRun.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

namespace CrashRun {

namespace {

// Whether the call about to run (at a syscall-entry stop) changes a file or a folder.
bool ChangesAFile(const user_regs_struct& regs) {
    // orig_rax keeps the call number, while rax is overwritten. Descriptors are not examined, so a
    // write to a pipe or terminal counts too.
    switch (regs.orig_rax) {
        case SYS_write:
        case SYS_pwrite64:
        case SYS_writev:
        case SYS_pwritev:
        case SYS_pwritev2:
        case SYS_ftruncate:
        case SYS_truncate:
        case SYS_fallocate:
        case SYS_rename:
        case SYS_renameat:
        case SYS_renameat2:
        case SYS_unlink:
        case SYS_unlinkat:
        case SYS_rmdir:
        case SYS_mkdir:
        case SYS_mkdirat:
        case SYS_link:
        case SYS_linkat:
        case SYS_creat:
            return true;
        case SYS_open:
            // The flags are the second argument of open but the third of openat, hence rsi here
            // and rdx there.
            return (regs.rsi & (O_CREAT | O_TRUNC)) != 0;
        case SYS_openat:
            return (regs.rdx & (O_CREAT | O_TRUNC)) != 0;
        default:
            return false;
    }
}

}  // namespace

Outcome KillBeforeChange(const std::function<void()>& prepare, const std::function<void()>& work,
                         int n) {
    Outcome outcome;
    const pid_t child = fork();
    if (child == 0) {
        // Runs before tracing starts, so its file changes are not counted.
        prepare();
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(3);
        // Holds the child until the parent has set its trace options.
        raise(SIGSTOP);
        work();
        _exit(0);
    }
    if (child < 0) {
        outcome.childFailed = true;
        return outcome;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status) ||
        ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        outcome.childFailed = true;
        return outcome;
    }
    int signal = 0;
    for (;;) {
        ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(long(signal)));
        signal = 0;
        if (waitpid(child, &status, 0) != child)
            break;
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            outcome.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            return outcome;
        }
        if (!WIFSTOPPED(status))
            continue;
        // TRACESYSGOOD sets bit 0x80 on system call stops, which tells them from a real SIGTRAP.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);  // the child's own signal, passed on
            continue;
        }
        user_regs_struct regs{};
        ptrace(PTRACE_GETREGS, child, nullptr, &regs);
        // At the entry stop the kernel has put -ENOSYS in rax; at the exit stop the result.
        const bool entering = regs.rax == static_cast<unsigned long long>(-ENOSYS);
        // Exit stops are skipped, or each call would count twice. With n = 3, two changes take
        // place and the third never runs.
        if (entering && ChangesAFile(regs) && ++outcome.changes == n)
            break;
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return outcome;
}

}  // namespace CrashRun
