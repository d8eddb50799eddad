#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/LifeToken.h"

namespace engine {
class Image;
class UIElement;
}  // namespace engine

// The consent form the consent stand-in shows at first start: what the ads do with the device's
// data, and Accept or Decline. It covers every screen and takes every tap until answered.
class ConsentFormView {
public:
    static constexpr const char* Title = "Your privacy";
    static constexpr const char* Message =
        "Coaster Queue is free because of ads. May we and our ad partners use data from this "
        "device, such as its advertising ID, to show you ads that suit you and to measure them?"
        "\n\nIf you decline you still see ads, but they are less relevant to you.";

    explicit ConsentFormView(engine::LifeWatch owner);

    void Build(engine::UIElement& layer);
    // Shows the form; the first answer hides it and calls its action, once.
    void Show(std::function<void(bool accepted)> answered);
    // Hides the form without an answer, when it was answered another way.
    void Dismiss();
    bool IsShown() const;
    engine::UIElement* GetAcceptButton() const;
    engine::UIElement* GetDeclineButton() const;

private:
    void Answer(bool accepted);

    engine::LifeWatch owner;
    engine::Image* root = nullptr;
    engine::Image* acceptButton = nullptr;
    engine::Image* declineButton = nullptr;
    std::function<void(bool)> onAnswer;
    engine::ScopedConnection acceptConnection;
    engine::ScopedConnection declineConnection;
};
