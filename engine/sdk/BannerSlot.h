#pragma once

namespace engine {

// The banner places of the screen: the top and bottom strips and the custom 300 x 250 box.
enum class BannerSlot { Top, Bottom, Custom };

}  // namespace engine
