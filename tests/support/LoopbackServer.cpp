/*
 * Runs the script as a child process and learns its port through a file in the temporary folder,
 * which the constructor polls until it has text or ten seconds are over.
 */
#include "LoopbackServer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "FileText.h"

#ifndef COASTER_SOURCE_DIR
#error "the loopback server needs COASTER_SOURCE_DIR"
#endif

LoopbackServer::LoopbackServer(std::vector<std::string> arguments) {
    const std::string portFile = folder.File("port");
    std::vector<std::string> words = {
        "python3", std::string(COASTER_SOURCE_DIR) + "/tests/support/loopback_http.py",
        "--port-file", portFile};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into words, which must not change from here on; execvp needs the closing
    // null pointer.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    child = fork();
    if (child == 0) {
        execvp("python3", argv.data());
        // Reached only if execvp fails; _exit leaves out the exit handlers and buffered output
        // copied from the test process.
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // After a failed fork child is -1, so the wait is skipped and port stays 0.
    while (child > 0 && std::chrono::steady_clock::now() < deadline) {
        const std::string text = ReadFile(portFile);
        if (!text.empty()) {
            port = std::stoi(text);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

LoopbackServer::~LoopbackServer() {
    // kill with -1 would signal every process it may reach, so a failed fork must not get there.
    if (child > 0) {
        kill(child, SIGTERM);
        // Reaps the child before the folder member is destroyed, so the script has ended when its
        // files go.
        waitpid(child, nullptr, 0);
    }
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}
