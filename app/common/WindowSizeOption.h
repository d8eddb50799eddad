#pragma once

#include <CLI/CLI.hpp>

#include "engine/render/WindowSize.h"

// The --size WxH option every windowed program takes. The size keeps its default unless the
// option is given; a value WindowSize::Parse refuses is a command-line error with the reason.
class WindowSizeOption {
public:
    static CLI::Option* Add(CLI::App& app, engine::WindowSize& size);
};
