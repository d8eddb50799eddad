#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"

namespace {

// A socket on 127.0.0.1 that listens and never accepts: the kernel completes the connections,
// the requests go out and nothing ever answers, as with a time service that hangs.
class SilentListener {
public:
    SilentListener() {
        socketFd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(socketFd, reinterpret_cast<sockaddr*>(&address), length);
        listen(socketFd, 64);
        getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentListener() { close(socketFd); }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

private:
    int socketFd = -1;
    int port = 0;
};

// One frame's network stage with this many requests hanging (0: the client has nothing out).
void BM_PumpWithHangingRequests(benchmark::State& state) {
    SilentListener listener;
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    engine::GameObject& owner = engine::GameObject::Create("Owner");
    engine::HttpClient& client = engine::HttpClient::Current();
    for (int i = 0; i < state.range(0); ++i) {
        client.Get(owner.Watch(), listener.Url("/api/ip"), [](const engine::HttpResponse&) {});
    }
    for (int i = 0; i < 20; ++i) {
        client.Pump();
    }
    for (auto _ : state) {
        client.Pump();
    }
    state.counters["pending"] = static_cast<double>(client.PendingCount());
}
BENCHMARK(BM_PumpWithHangingRequests)->Arg(0)->Arg(1)->Arg(2)->Arg(8);

}  // namespace
