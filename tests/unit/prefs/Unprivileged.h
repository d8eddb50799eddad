#pragma once

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// Runs a scenario in a child process without root's power to ignore file permissions (the
// tests may run as root). The scenario returns what went wrong, or nothing; so does this.
inline std::string RunUnprivileged(const std::function<std::string()>& scenario) {
    int channel[2];
    if (pipe(channel) != 0) {
        return "cannot create a pipe";
    }
    pid_t child = fork();
    if (child < 0) {
        return "cannot fork";
    }
    if (child == 0) {
        close(channel[0]);
        constexpr uid_t Nobody = 65534;
        if (geteuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0)) {
            _exit(2);
        }
        prctl(PR_SET_DUMPABLE, 1);
        std::string failure = scenario();
        ssize_t written = write(channel[1], failure.data(), failure.size());
        _exit(written == static_cast<ssize_t>(failure.size()) ? 0 : 3);
    }
    close(channel[1]);
    std::string failure;
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(channel[0], buffer, sizeof buffer)) > 0) {
        failure.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "the unprivileged child failed (status " + std::to_string(status) + ") " + failure;
    }
    return failure;
}
