#pragma once

#include <filesystem>
#include <string>

// A whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);
// Replaces the file's bytes; false when it cannot be written.
bool WriteFile(const std::filesystem::path& file, const std::string& bytes);
