/*
 * Moves whole files to and from strings in binary mode, which leaves the bytes unchanged.
 */
#include "tests/support/FileText.h"

#include <fstream>
#include <iterator>

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closing flushes the buffer, so a failed last write still shows in fail().
    out.close();
    return !out.fail();
}
