#pragma once

#include <functional>

// Runs work in a child process and kills it (SIGKILL) just before its n-th call that changes a
// file (a write, a truncation, a rename, a removal, a new file or folder), as a killed program
// or a power cut would stop it: what the child wrote so far stays, nothing else does. The child
// runs under ptrace, so that the same work and n stop at the same point every time.
namespace CrashRun {

struct Outcome {
    bool finished = false;     // work ended before its n-th change
    int changes = 0;           // calls that change a file, counted until the end or the kill
    bool childFailed = false;  // the child could not be started or died before work began
};

// prepare runs in the child first, untraced. The child never returns to the caller's code: it
// leaves with _exit.
Outcome KillBeforeChange(const std::function<void()>& prepare, const std::function<void()>& work,
                         int n);

}  // namespace CrashRun
