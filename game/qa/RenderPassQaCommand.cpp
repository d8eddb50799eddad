/*
 * Registers a command whose line is fully checked while parsing, so the returned action just sets
 * one pass of the renderer.
 */
#include "game/qa/RenderPassQaCommand.h"

#include "engine/core/QaSession.h"
#include "engine/render/FramePass.h"
#include "engine/render/Renderer.h"

void RenderPassQaCommand::Register(engine::QaCommandRegistry& registry, RendererOf renderer) {
    registry.Register(
        "pass", "pass NAME on|off",
        [renderer](const engine::QaLine& line, std::string& error) -> engine::QaAction {
            const std::optional<engine::FramePass> pass =
                line.args.size() == 2 ? engine::FramePassNames::Parse(line.args[0]) : std::nullopt;
            // A wrong argument count leaves pass empty, and testing that first keeps args[1] from
            // being read when it does not exist.
            if (!pass || (line.args[1] != "on" && line.args[1] != "off")) {
                error =
                    "pass takes background, opaque, outlines, shadows, blended or interface, "
                    "then on or off";
                return {};
            }
            const bool shown = line.args[1] == "on";
            return [renderer, pass, shown](engine::QaSession&) {
                // The renderer is asked for when the action runs, not when the line is parsed; if
                // there is none by then, the action does nothing.
                if (engine::Renderer* target = renderer()) {
                    target->SetPassShown(*pass, shown);
                }
            };
        });
}
