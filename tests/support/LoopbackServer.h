#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

#include "TempFolder.h"

// tests/support/loopback_http.py run by the test itself on 127.0.0.1, stopped when this goes.
// Port() is 0 when it did not come up within a few seconds.
class LoopbackServer {
public:
    // arguments go to the script after its --port-file.
    explicit LoopbackServer(std::vector<std::string> arguments = {});
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port; }
    // http://127.0.0.1:PORT followed by path.
    std::string Url(const std::string& path) const;

private:
    TempFolder folder;
    pid_t child = -1;
    int port = 0;
};
