/*
 * Walks the top of the content folder and sorts each entry into one of three cases: the font
 * folder, the sound folder, or a record file known by name; whatever is left is reported as a
 * stray. Fonts and sounds are actually opened here, while records are only recognised by name.
 * Each helper adds its faults to the same list and carries on, so one bad file does not end the
 * check. A missing font folder is a fault, but a missing sound folder is not.
 */
#include "ContentFolderCheck.h"

#include <algorithm>
#include <array>
#include <set>
#include <system_error>

#include "engine/audio/OggVorbisInfo.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/ui/FontCache.h"
#include "game/audio/SfxClipLoader.h"
#include "game/audio/SoundEffect.h"

namespace {

namespace fs = std::filesystem;

// A name in this list only stops the file from being reported as a stray. A new record file also
// needs its loader called in ContentCheck::Run, or its contents go unchecked.
constexpr std::array<const char*, 8> RecordFiles{"levels.json",   "colors.json",     "scene.json",
                                                 "settings.json", "skins.json",      "chests.json",
                                                 "ad-ids.json",   "ads-profile.json"};
// The interface's font, which the game loads by this name.
constexpr const char* InterfaceFont = "DejaVuSans-Bold.ttf";

std::string Shown(const fs::path& path) {
    return path.lexically_normal().string();
}

// Directory iteration has no fixed order, so the sort keeps the messages the same from run to run.
// A folder that cannot be opened gives an empty list, which Check then reports as a missing font
// folder.
std::vector<fs::path> Entries(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        entries.push_back(entry.path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The reason SDL_ttf gave, which ends the last error the font cache logged.
std::string FontReason(const engine::LogCapture& log) {
    // Searches backwards for the newest error and keeps what follows its last ": ", so "a: b: c"
    // gives "c". A message without that mark is returned whole.
    for (auto it = log.Entries().rbegin(); it != log.Entries().rend(); ++it) {
        if (it->level == engine::LogLevel::Error) {
            const std::size_t colon = it->message.rfind(": ");
            return colon == std::string::npos ? it->message : it->message.substr(colon + 2);
        }
    }
    return "unknown reason";
}

void CheckFonts(const fs::path& folder, std::vector<std::string>& errors) {
    engine::FontCache fonts;
    bool interfaceFont = false;
    for (const fs::path& file : Entries(folder)) {
        const std::string name = file.filename().string();
        // With position 0, rfind can match only at the start, which makes it a prefix test:
        // LICENSE-A.txt passes and MY-LICENSE.txt does not.
        if (name.rfind("LICENSE", 0) == 0 && file.extension() == ".txt") {
            continue;
        }
        if (file.extension() != ".ttf" || !fs::is_regular_file(file)) {
            errors.push_back(Shown(file) + ": is not a font (.ttf) or its licence (LICENSE*.txt)");
            continue;
        }
        // A new capture for each file, made before LoadFace, so that FontReason cannot quote the
        // error of an earlier font.
        engine::LogCapture log;
        if (!fonts.LoadFace(file.string())) {
            errors.push_back(Shown(file) + ": is not a font SDL_ttf can open (" + FontReason(log) +
                             ")");
            continue;
        }
        // Reached only by a font that opened. An interface font that is there but broken is
        // therefore reported twice, as unreadable and as missing.
        interfaceFont = interfaceFont || name == InterfaceFont;
    }
    if (!interfaceFont) {
        errors.push_back(Shown(folder / InterfaceFont) + ": the interface font is missing");
    }
}

bool ReadsAsSound(const fs::path& file, std::string& error) {
    const auto sound = engine::WavFile::Read(file.string(), error);
    // A WAV can be well formed and still hold no frames; the reader gives no error for that, so
    // the reason is filled in here.
    if (sound && sound->FrameCount() == 0) {
        error = "holds no sound";
        return false;
    }
    return sound.has_value();
}

void CheckSounds(const fs::path& folder, std::vector<std::string>& errors) {
    // Both endings are accepted for each effect, since a sound may be delivered in either form.
    std::set<std::string> known;
    for (std::int32_t i = 0; i < SoundEffectCount; ++i) {
        const std::string name = SoundEffectName(static_cast<SoundEffect>(i));
        known.insert(name + ".wav");
        known.insert(name + ".ogg");
    }
    for (const fs::path& file : Entries(folder)) {
        if (!known.contains(file.filename().string())) {
            errors.push_back(Shown(file) + ": is not the sound of any SoundEffect");
        }
    }
    // The loop above goes from files to effects and finds strays; this one goes from effects to
    // files and finds what is missing or does not load.
    for (std::int32_t i = 0; i < SoundEffectCount; ++i) {
        const auto effect = static_cast<SoundEffect>(i);
        const fs::path file = SfxClipLoader::FileOf(folder, effect);
        if (!fs::exists(file)) {
            errors.push_back(Shown(file) + ": is missing");
            continue;
        }
        // replace_extension changes the path it is called on, so it works on a copy and file keeps
        // its .ogg ending for the checks below.
        if (file.extension() == ".ogg" && fs::exists(fs::path(file).replace_extension(".wav"))) {
            errors.push_back(Shown(file) + ": the same sound is also there as a WAV");
        }
        std::string error;
        const bool streamed = file.extension() == ".ogg";
        const bool holdsSound = streamed
                                    ? engine::OggVorbisInfo::Read(file.string(), error).has_value()
                                    : ReadsAsSound(file, error);
        if (!holdsSound) {
            errors.push_back(Shown(file) + ": " + error);
        }
    }
}

}  // namespace

std::vector<std::string> ContentFolderCheck::Check(const fs::path& folder) {
    std::vector<std::string> errors;
    bool fonts = false;
    for (const fs::path& entry : Entries(folder)) {
        const std::string name = entry.filename().string();
        // The name alone is not enough: a plain file called "fonts" or "audio" falls through to
        // the last branch and is reported as a stray.
        if (name == "fonts" && fs::is_directory(entry)) {
            fonts = true;
            CheckFonts(entry, errors);
        } else if (name == "audio" && fs::is_directory(entry)) {
            CheckSounds(entry, errors);
        } else if (std::find(RecordFiles.begin(), RecordFiles.end(), name) == RecordFiles.end()) {
            errors.push_back(Shown(entry) +
                             ": is not content the game reads, so nothing checks it (teach "
                             "coaster-check about it, or move it out of the content folder)");
        }
    }
    if (!fonts) {
        errors.push_back(Shown(folder / "fonts") + ": the font folder is missing");
    }
    return errors;
}
