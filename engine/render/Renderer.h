#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/render/FramePass.h"
#include "engine/render/FrameStats.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/WindowSize.h"

namespace engine {

class Runtime;

// Draws the loaded scene once per frame: the scene through the main camera, then the overlay
// passes (the interface) in the order they were added, then shows the frame.
class Renderer {
public:
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    virtual void RenderFrame() = 0;
    // The drawable size in pixels: what cameras and the interface lay out against.
    virtual WindowSize ScreenSize() const = 0;
    // Writes the next frame drawn to a PNG file. False (and logged) when frames cannot be
    // captured; a failed write is logged when it happens.
    virtual bool RequestScreenshot(const std::string& path) = 0;

    const FrameStats& lastFrameStats() const { return stats; }
    SceneLighting& lighting() { return sceneLighting; }

    // Runs after the scene every frame while the connection lasts (and its owner lives).
    Connection AddOverlayPass(std::function<void()> pass);
    Connection AddOverlayPass(LifeWatch owner, std::function<void()> pass);

    // Passes switched off are skipped until switched on again; for measuring what each costs.
    void SetPassShown(FramePass pass, bool shown) { passesShown[Index(pass)] = shown; }
    bool PassShown(FramePass pass) const { return passesShown[Index(pass)]; }

    // Makes the runtime call RenderFrame in its render stage, which it skips while the
    // application is paused, so nothing touches GL in the background.
    void AttachTo(Runtime& runtime);

protected:
    Renderer() = default;
    void RunOverlayPasses() {
        if (PassShown(FramePass::Interface)) {
            overlayPasses.Raise();
        }
    }

    FrameStats stats;
    SceneLighting sceneLighting;

private:
    static std::size_t Index(FramePass pass) { return static_cast<std::size_t>(pass); }

    std::array<bool, FramePassNames::Names.size()> passesShown{true, true, true, true, true, true};
    Event<> overlayPasses;
    Runtime* attachedTo = nullptr;
};

}  // namespace engine
