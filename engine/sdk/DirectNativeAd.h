#pragma once

#include <string>
#include <vector>

#include "engine/sdk/NativeImage.h"

namespace engine {

class GameObject;

// A loaded native ad: the parts the caller lays out in its own interface, and the registration
// of the objects that show them (the network counts the impression and the taps through them).
class DirectNativeAd {
public:
    virtual ~DirectNativeAd() = default;

    virtual std::string GetHeadlineText() const = 0;
    virtual std::vector<NativeImage> GetImageTextures() const = 0;
    virtual void RegisterIconImageGameObject(GameObject& icon) = 0;
    virtual void RegisterHeadlineTextGameObject(GameObject& headline) = 0;
    virtual void Destroy() = 0;
};

}  // namespace engine
