// coaster-soundgen: synthesises the game's sound effects (WAV) and music (Ogg Vorbis).
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iomanip>
#include <iostream>
#include <system_error>

#include "OggVorbisWriter.h"
#include "SoundCatalogue.h"
#include "SoundCheck.h"
#include "engine/audio/SoundLevels.h"
#include "engine/audio/WavFile.h"

// Renders each catalogue entry in turn, checks it, and writes it to the output folder only if the
// check found nothing. A bad sound or a failed write is reported and skipped, and the remaining
// sounds are still made, so one run shows all the problems. The exit code is 0 only if every sound
// passed and was written.
int main(int argc, char** argv) {
    CLI::App app{"Synthesises the sound effects (WAV) and music (Ogg Vorbis) of Coaster Queue"};
    std::string out;
    bool quiet = false;
    app.add_option("--out", out, "Folder the sound files are written to")->required();
    app.add_flag("--quiet", quiet, "Print only problems");
    // Returns from main by itself when parsing fails or help was asked for.
    CLI11_PARSE(app, argc, argv);

    std::error_code ec;
    // A folder that already exists is not an error. The error_code form lets a failure be reported
    // here instead of thrown.
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::cerr << "coaster-soundgen: cannot create " << out << ": " << ec.message() << '\n';
        return 1;
    }
    bool ok = true;
    for (const SoundCatalogue::Entry& entry : SoundCatalogue::All()) {
        const engine::PcmSound sound = entry.make();
        const auto problems = SoundCheck::Problems(sound, entry.loop);
        for (const std::string& problem : problems) {
            std::cerr << "coaster-soundgen: " << entry.name << ": " << problem << '\n';
        }
        // Nothing is written for a failed sound, so a file from an earlier run stays in place
        // under that name.
        if (!problems.empty()) {
            ok = false;
            continue;
        }
        // The music is long, so it ships compressed and streams; effects stay PCM, ready at once.
        const std::filesystem::path file =
            std::filesystem::path(out) / (entry.name + (entry.loop ? ".ogg" : ".wav"));
        std::string error;
        // Both writers share the path and the error string; only the Vorbis one takes a quality.
        const bool written =
            entry.loop
                ? OggVorbisWriter::Write(file.string(), sound, OggVorbisWriter::MusicQuality, error)
                : engine::WavFile::Write(file.string(), sound, error);
        if (!written) {
            std::cerr << "coaster-soundgen: " << error << '\n';
            ok = false;
            continue;
        }
        if (!quiet) {
            // The levels are measured on the samples in memory, so for the music they describe the
            // sound before compression.
            const engine::SoundLevels levels = engine::SoundLevels::Of(sound);
            std::cout << std::left << std::setw(24) << entry.name << std::right << std::fixed
                      << std::setprecision(3) << std::setw(8) << levels.durationSeconds << " s"
                      << std::setprecision(1) << "  peak " << std::setw(6) << levels.peakDbfs
                      << " dBFS  rms " << std::setw(6) << levels.rmsDbfs << " dBFS\n";
        }
    }
    return ok ? 0 : 1;
}
