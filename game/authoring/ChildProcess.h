#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// A program the editor runs beside itself (the solver, the game), its output going to files.
// It never blocks the editor: Poll asks whether it has ended. Destroying a running one stops it.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] with the arguments; false (and why) when it cannot be started.
    bool Start(const std::vector<std::string>& argv, const std::string& outputPath,
               const std::string& errorPath, std::string& error);
    // The exit code once it has ended (128 + the signal when a signal ended it); none while it
    // runs or when nothing was started.
    std::optional<int> Poll();
    bool Running() const { return pid > 0; }
    // Asks it to end, waits a moment, then ends it for sure.
    void Stop();
    pid_t Pid() const { return pid; }

private:
    static int ExitCode(int status);

    pid_t pid = -1;
};
