#pragma once

#include <string>

namespace engine {

// Writes a finished sound file whole or not at all: the bytes go to PATH.part, which replaces
// PATH only once written, so a failed write never leaves half a sound behind.
class SoundFileOutput {
public:
    static bool Write(const std::string& path, const std::string& bytes, std::string& error);
};

}  // namespace engine
