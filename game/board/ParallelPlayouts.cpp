#include "game/board/ParallelPlayouts.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <system_error>
#include <thread>

#include "game/board/LevelPlayouts.h"
#include "game/board/SolverBoard.h"

std::vector<ParallelPlayouts::Shares> ParallelPlayouts::Run(
    const std::vector<const LevelConfig*>& levels, const SolverOptions& options, unsigned threads) {
    std::vector<Shares> shares(levels.size());
    std::atomic<std::size_t> next{0};
    // Each level's entry is written by the one thread that took it, and read after the joins.
    auto work = [&] {
        for (std::size_t i = next++; i < levels.size(); i = next++) {
            std::string error;
            auto board = SolverBoard::Build(*levels[i], options.waitingSlots, error);
            if (!board) {
                continue;
            }
            shares[i].random =
                LevelPlayouts::WinShare(*board, options.playouts, options.seed, false);
            shares[i].careful =
                LevelPlayouts::WinShare(*board, options.playouts, options.seed, true);
        }
    };
    if (threads == 0) {
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, levels.size()));
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            // No more threads to be had: the ones started and this one share the levels.
            break;
        }
    }
    work();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    return shares;
}
