/*
 * Ties a renderer to a runtime's render stage and passes overlay callbacks on to the event.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Runtime.h"

namespace engine {

Renderer::~Renderer() {
    // The stage's callback captures this renderer, so it must go first; addresses are compared
    // because the runtime may already be gone.
    if (attachedTo != nullptr && Runtime::Exists() && &Runtime::Current() == attachedTo) {
        attachedTo->SetStage(FrameStage::Render, nullptr);
    }
}

Connection Renderer::AddOverlayPass(std::function<void()> pass) {
    return overlayPasses.Subscribe(std::move(pass));
}

Connection Renderer::AddOverlayPass(LifeWatch owner, std::function<void()> pass) {
    return overlayPasses.Subscribe(std::move(owner), std::move(pass));
}

void Renderer::AttachTo(Runtime& runtime) {
    attachedTo = &runtime;
    runtime.SetStage(FrameStage::Render, [this] { RenderFrame(); });
}

}  // namespace engine
