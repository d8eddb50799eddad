#pragma once

#include <filesystem>
#include <string>

// SQLite's own verdict on a database file ("ok" for a sound one), read without writing to it.
std::string IntegrityOf(const std::filesystem::path& file);
// Runs statements on the file as another program would, behind the game's back; false (with
// SQLite's message in the test log) when they fail.
bool ExecuteSql(const std::filesystem::path& file, const std::string& statements);
