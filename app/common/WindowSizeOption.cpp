/*
 * Adds the --size option to a CLI11 program and writes the parsed value into the caller's
 * WindowSize. That object must outlive the parsing, since the option's callback holds a reference
 * to it.
 */
#include "app/common/WindowSizeOption.h"

#include <string>

CLI::Option* WindowSizeOption::Add(CLI::App& app, engine::WindowSize& size) {
    // Taken before any parsing, so the help text shows the caller's default.
    const std::string defaultSize = std::to_string(size.width) + "x" + std::to_string(size.height);
    const CLI::Validator windowSize(
        [](std::string& text) -> std::string {
            if (engine::WindowSize::Parse(text)) {
                return {};
            }
            return "needs WxH with both sides from 1 to " +
                   std::to_string(engine::WindowSize::MaxSide) + ", not " + text;
        },
        "");
    return app
        .add_option_function<std::string>(
            "--size", [&size](const std::string& text) { size = *engine::WindowSize::Parse(text); },
            "Open the window at WxH points (" + defaultSize + " by default)")
        ->type_name("WxH")
        ->check(windowSize);
}
