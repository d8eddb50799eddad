#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Open is walkable floor; Closed a wall or outside the level; Spawner the floor cell at a
// spawner's mouth; SpawnerVisual the cell under a spawner's building, which blocks like a wall.
enum class NodeType : std::int32_t { Open = 0, Closed = 1, Spawner = 2, SpawnerVisual = 3 };

inline constexpr std::array<std::string_view, 4> NodeTypeNames{"Open", "Closed", "Spawner",
                                                               "SpawnerVisual"};

inline constexpr std::string_view NameOf(NodeType type) {
    auto index = static_cast<std::size_t>(type);
    return index < NodeTypeNames.size() ? NodeTypeNames[index] : std::string_view();
}

inline constexpr std::optional<NodeType> ParseNodeType(std::string_view name) {
    for (std::size_t i = 0; i < NodeTypeNames.size(); ++i) {
        if (NodeTypeNames[i] == name) {
            return static_cast<NodeType>(i);
        }
    }
    return std::nullopt;
}
