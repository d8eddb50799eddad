#pragma once

#include <string>
#include <vector>

#include "engine/sdk/NativeImage.h"

namespace engine {

// A loaded native ad: the parts the caller lays out in its own interface, and the registration
// of the views that show them (the network counts the impression and the taps through them);
// a view is known by its address alone.
class DirectNativeAd {
public:
    virtual ~DirectNativeAd() = default;

    virtual std::string GetHeadlineText() const = 0;
    virtual std::vector<NativeImage> GetImageTextures() const = 0;
    virtual void RegisterIconImageView(const void* icon) = 0;
    virtual void RegisterHeadlineTextView(const void* headline) = 0;
    virtual void Destroy() = 0;
};

}  // namespace engine
