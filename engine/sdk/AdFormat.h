#pragma once

namespace engine {

// The kinds of advertisement the ad providers serve.
enum class AdFormat { AppOpen, Interstitial, Rewarded, Banner, MediumRectangle, Native };

}  // namespace engine
