/*
 * Turns the command line into a LaunchOptions value with CLI11. Each option is bound to a local
 * variable, the parser fills those in, and the result is moved to the caller only after the whole
 * line was accepted. Options whose absence has a meaning of its own stay empty optionals.
 */
#include "LaunchOptions.h"

#include <CLI/CLI.hpp>

#include "app/common/WindowSizeOption.h"
#include "engine/net/HttpAddress.h"
#include "game/persistence/PlayerPrefsManager.h"

std::optional<int> LaunchOptions::Parse(int argc, char** argv, LaunchOptions& out) {
    CLI::App app{"Coaster Queue"};
    // Filled in place of out, so a refused command line leaves the caller's options as they were.
    LaunchOptions options;
    // Bound as a plain number; whether it was given at all is asked of seedOption after parsing.
    std::uint32_t seed = 0;
    app.add_flag("--headless", options.headless, "Run without a window on a fixed 1/60 s clock");
    app.add_option("--script", options.scriptPath, "Run the QA script FILE")->type_name("FILE");
    CLI::Option* seedOption =
        app.add_option("--seed", seed, "Seed the random generator for a repeatable run")
            ->type_name("N");
    app.add_option("--data-dir", options.dataDir, "Keep progress in DIR")->type_name("DIR");
    app.add_option("--levels", options.levelsPath, "Play the level list FILE")->type_name("FILE");
    app.add_option("--events", options.eventsPath, "Write every game event as a JSON line to FILE")
        ->type_name("FILE");
    app.add_option("--log", options.logPath, "Append the log to FILE")->type_name("FILE");
    // With take_all each repeated --pref adds its entry to the list and none replaces an earlier
    // one.
    app.add_option("--pref", options.prefs,
                   "Write KEY=int:V, KEY=float:V or KEY=text:V into the store before the start")
        ->type_name("KEY=KIND:V")
        ->take_all();
    // A CLI11 check returns an empty string to accept the value; any other text is the error shown
    // to the user.
    const auto webAddress = [](const std::string& url) {
        return engine::HttpAddress::IsWeb(url) ? std::string()
                                               : std::string("must be an https: or http: address");
    };
    // Read as text so that three cases stay apart: empty for not given, on and off.
    std::string network;
    app.add_option("--network", network,
                   "on: ask the time service and probe the connection; off: send nothing "
                   "(the default of headless and scripted runs)")
        ->type_name("on|off")
        ->check(CLI::IsMember({"on", "off"}));
    app.add_option("--device-utc", options.deviceUtc,
                   "Start the device clock at this UTC instant (2030-01-01T00:00:00Z)")
        ->type_name("INSTANT");
    app.add_option("--chest-drop", options.chestDrop,
                   "Every won level drops a chest of KIND (Common, Rare, Legendary; Empty: none)")
        ->type_name("KIND");
    app.add_option("--ads-profile", options.adsProfilePath,
                   "Let the stand-in ad providers behave as FILE says")
        ->type_name("FILE");
    app.add_option("--remote-config-file", options.remoteConfigFile,
                   "Read the remote values from the JSON FILE of texts instead of the service")
        ->type_name("FILE");
    app.add_flag("--ad-testing", options.adTesting,
                 "Development: put in the ad test panel (an Ads tab at the left edge)");
    app.add_option("--collector", options.collectorUrl,
                   "Post the analytics batches to URL instead of the settings' collector")
        ->type_name("URL")
        ->check(webAddress);
    app.add_option("--remote-config", options.remoteConfigUrl,
                   "Fetch the remote values from URL instead of the settings' address")
        ->type_name("URL")
        ->check(webAddress);
    // Both ends of the range are accepted, and a value outside it is a command-line error, not
    // clamped.
    app.add_option("--render-scale", options.renderScale,
                   "Draw the scene at SCALE of the screen's resolution (0.25 to 1) instead of "
                   "the stored setting; the interface stays at full resolution")
        ->type_name("SCALE")
        ->check(CLI::Range(PlayerPrefsManager::MinRenderScale, 1.0f));
    WindowSizeOption::Add(app, options.windowSize);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Prints the help or the error. CLI11 reports --help as a ParseError with code 0; its
        // various error codes are all folded into 2.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (!network.empty()) {
        // The check has let only on and off through, so anything but on means off.
        options.network = network == "on";
    }
    // Tests the count, not the value, so that --seed 0 still seeds the generator.
    if (seedOption->count() > 0) {
        options.seed = seed;
    }
    out = std::move(options);
    return std::nullopt;
}
