#include <cstdio>

#include "GameHost.h"
#include "LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#ifdef __EMSCRIPTEN__
#include "engine/prefs/browser/BrowserStorage.h"
#endif

int main(int argc, char** argv) {
    LaunchOptions options;
    if (std::optional<int> exitCode = LaunchOptions::Parse(argc, argv, options)) {
        return *exitCode;
    }
    if (!options.logPath.empty() && !engine::Log::SetFileSink(options.logPath)) {
        std::fprintf(stderr, "coaster: cannot open the log file %s\n", options.logPath.c_str());
        return 2;
    }
    if (options.seed) {
        engine::Random::Seed(*options.seed);
    }
#ifdef __EMSCRIPTEN__
    // The store lives in the browser's storage: the game starts once that is loaded. The page
    // keeps running after main returns.
    engine::BrowserStorage::Load([options] { GameHost(options).Run(); });
    return 0;
#else
    return GameHost(options).Run();
#endif
}
