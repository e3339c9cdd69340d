// The box runs in a child process group: the handlers installed for as long as it is open pass
// an ending signal on to that group and note it.
#include "platform/sdl/InterruptibleMessageBox.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace {

constexpr std::array<int, 3> EndingSignals{SIGTERM, SIGINT, SIGHUP};

// Set while a box is open: its process group, and the first ending signal that arrived.
volatile std::sig_atomic_t boxGroup = 0;
volatile std::sig_atomic_t endingSignal = 0;

void endBox(int number)
{
    const int savedErrno = errno;
    if (endingSignal == 0) {
        endingSignal = number;
    }
    if (boxGroup > 0) {
        kill(-static_cast<pid_t>(boxGroup), SIGTERM);
    }
    errno = savedErrno;
}

sigset_t endingSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int number : EndingSignals) {
        sigaddset(&set, number);
    }
    return set;
}

// The signal the kernel sends the box's process when the game is gone, however it ended (a
// SIGKILL, a crash): its handler ends the box's whole group, SDL's own box process included.
constexpr int ParentGoneSignal = SIGUSR1;

void endGroup(int)
{
    kill(0, SIGKILL);
}

// In the child, first of all: it is told when the game ends, and ends its group then. A game
// that ended before the request was made is seen by the parent that the child now has.
void followParent(pid_t parent)
{
    struct sigaction action {};
    action.sa_handler = endGroup;
    sigemptyset(&action.sa_mask);
    sigaction(ParentGoneSignal, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, ParentGoneSignal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    if (prctl(PR_SET_PDEATHSIG, ParentGoneSignal) != 0 || getppid() != parent) {
        kill(0, SIGKILL);
    }
}

// What the child sends back through the pipe.
struct Answer {
    int status = -1;  // SDL_ShowMessageBox's result
    int button = 0;
};

bool readAll(int fd, Answer& answer)
{
    auto* bytes = reinterpret_cast<char*>(&answer);
    std::size_t done = 0;
    while (done < sizeof answer) {
        const ssize_t got = read(fd, bytes + done, sizeof answer - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// In the child: a group of its own, the signals as they were before SDL took them (ignored ones
// stay ignored), the box, its answer to the parent, and an exit that runs nothing of the parent's.
[[noreturn]] void runChild(const SDL_MessageBoxData& box, int out, const std::array<struct sigaction, 3>& before,
                          pid_t parent)
{
    setpgid(0, 0);
    followParent(parent);
    for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = before[i].sa_handler == SIG_IGN ? SIG_IGN : SIG_DFL;
        sigemptyset(&action.sa_mask);
        sigaction(EndingSignals[i], &action, nullptr);
    }
    const sigset_t set = endingSet();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    Answer answer;
    answer.status = SDL_ShowMessageBox(&box, &answer.button);
    const bool sent = write(out, &answer, sizeof answer) == static_cast<ssize_t>(sizeof answer);
    _exit(sent ? 0 : 1);
}

} // namespace

InterruptibleMessageBox::Result InterruptibleMessageBox::show(const SDL_MessageBoxData& box)
{
    int fds[2];
    if (pipe(fds) != 0) {
        Result result;
        result.outcome = SDL_ShowMessageBox(&box, &result.button) == 0 ? Outcome::Answered : Outcome::Failed;
        return result;
    }
    // Blocked until the child's group exists, so that no signal finds the group missing.
    const sigset_t set = endingSet();
    sigset_t maskBefore;
    sigprocmask(SIG_BLOCK, &set, &maskBefore);
    endingSignal = 0;
    std::array<struct sigaction, 3> before{};
    for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
        sigaction(EndingSignals[i], nullptr, &before[i]);
        if (before[i].sa_handler == SIG_IGN) {
            continue;  // ignored by whoever started us (nohup): it stays ignored
        }
        struct sigaction handler {};
        handler.sa_handler = endBox;
        handler.sa_mask = set;
        sigaction(EndingSignals[i], &handler, nullptr);
    }
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        runChild(box, fds[1], before, parent);
    }
    close(fds[1]);
    Result result;
    if (child > 0) {
        setpgid(child, child);  // whichever of the two runs first
        boxGroup = child;
    }
    sigprocmask(SIG_SETMASK, &maskBefore, nullptr);
    if (child > 0) {
        int status = 0;
        while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
        }
        Answer answer;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && readAll(fds[0], answer) && answer.status == 0) {
            result = {Outcome::Answered, answer.button};
        }
    }
    close(fds[0]);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    boxGroup = 0;
    for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
        sigaction(EndingSignals[i], &before[i], nullptr);
    }
    sigprocmask(SIG_SETMASK, &maskBefore, nullptr);
    if (endingSignal != 0) {
        result.outcome = Outcome::Interrupted;
    } else if (child < 0) {
        // No process for the box: shown here, as SDL would.
        result.outcome = SDL_ShowMessageBox(&box, &result.button) == 0 ? Outcome::Answered : Outcome::Failed;
    }
    return result;
}
