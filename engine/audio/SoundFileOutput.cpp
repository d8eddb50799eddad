/*
 * Writes the bytes to a sibling file and renames it over the target; a failure at either step
 * removes the sibling and fills error, which success leaves untouched.
 */
#include "engine/audio/SoundFileOutput.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

bool SoundFileOutput::Write(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string quoted = "\"" + path + "\"";
    const std::string partial = path + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing before the test flushes the stream, so a disk that fills up only at the flush is
        // caught along with a failed open.
        out.close();
        if (!out) {
            error = "Sound file " + quoted + " could not be written";
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        // The message is built first because the remove below overwrites ec.
        error = "Sound file " + quoted + " could not be written: " + ec.message();
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace engine
