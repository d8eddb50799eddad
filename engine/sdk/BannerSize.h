#pragma once

namespace engine {

// Standard is the 320 x 50 strip, MediumRectangle the 300 x 250 box.
enum class BannerSize { Standard, MediumRectangle };

}  // namespace engine
