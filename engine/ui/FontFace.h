#pragma once

#include <string>

namespace engine {

// A TrueType font file that has been checked to open. Sizes are rasterised by glyph atlases.
class FontFace {
public:
    explicit FontFace(std::string path) : filePath(std::move(path)) {}
    const std::string& path() const { return filePath; }

private:
    std::string filePath;
};

}  // namespace engine
