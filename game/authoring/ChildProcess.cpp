/*
 * Starts a program with its standard streams redirected to files and collects its exit later,
 * without waiting for it. The positive pid is the whole state: Start sets it, and Poll or Stop
 * puts it back to -1 once waitpid has answered for the child. A child that has ended by itself
 * therefore still counts as running, and blocks another Start, until one of those two is called.
 */
#include "game/authoring/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

constexpr auto StopGrace = std::chrono::milliseconds(500);
constexpr auto StopStep = std::chrono::milliseconds(10);

}  // namespace

ChildProcess::~ChildProcess() {
    Stop();
}

// Unpacks waitpid's status; a child ended by SIGKILL (9) gives 128 + 9 = 137, the way shells
// report it.
int ChildProcess::ExitCode(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return 1;
}

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::string& outputPath,
                         const std::string& errorPath, std::string& error) {
    if (Running()) {
        error = "another run is still going";
        return false;
    }
    if (argv.empty() || argv.front().empty()) {
        error = "no program to run";
        return false;
    }
    // posix_spawn wants a null-terminated array of mutable pointers. They point into argv's own
    // strings, so argv must stay unchanged until the call returns.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = -1;
    const int result = posix_spawn(&child, args.front(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        error = argv.front() + ": cannot be started (" + std::strerror(result) + ")";
        return false;
    }
    pid = child;
    return true;
}

std::optional<int> ChildProcess::Poll() {
    if (!Running()) {
        return std::nullopt;
    }
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    // Zero means the child has not ended. A negative answer is an error, reported below as exit
    // code 1.
    if (done == 0) {
        return std::nullopt;
    }
    pid = -1;
    if (done < 0) {
        return 1;
    }
    return ExitCode(status);
}

void ChildProcess::Stop() {
    if (!Running()) {
        return;
    }
    kill(pid, SIGTERM);
    int status = 0;
    // At most 50 checks 10 ms apart, so the caller can be held here for about half a second.
    for (auto waited = std::chrono::milliseconds(0); waited < StopGrace; waited += StopStep) {
        if (waitpid(pid, &status, WNOHANG) != 0) {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(StopStep);
    }
    kill(pid, SIGKILL);
    // Blocks until the killed child is reaped, so no zombie stays behind.
    waitpid(pid, &status, 0);
    pid = -1;
}
