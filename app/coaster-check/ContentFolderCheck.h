#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The content folder as a whole: every file in it must be one the game reads (anything else
// would ship without a check), the fonts must open, and the sounds, in a build folder where
// they have been made, must load.
class ContentFolderCheck {
public:
    // The records (levels, colours, scene, settings) are left to their own loaders.
    static std::vector<std::string> Check(const std::filesystem::path& folder);
};
