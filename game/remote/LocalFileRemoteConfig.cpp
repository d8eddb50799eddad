/*
 * Reads and parses the file within Refresh, so Ready() can be true as soon as it returns; a failed
 * read leaves the result of an earlier good one in place.
 */
#include "game/remote/LocalFileRemoteConfig.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

void LocalFileRemoteConfig::Refresh() {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("Remote values file " + file.string() + " cannot be read");
        return;
    }
    // Room for one byte above the limit lets Parse see 65537 bytes and refuse a larger file
    // instead of judging a cut text.
    std::string text(RemoteValues::MaxAnswerBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::string error;
    if (std::optional<RemoteValues> parsed = RemoteValues::Parse(text, error)) {
        values = std::move(*parsed);
        ready = true;
    } else {
        engine::Log::Error("Remote values file " + file.string() + ": " + error);
    }
}
