/*
 * Holds the fixed numbers and names that the board, waiting line, economy, chests, passengers and
 * input share. Everything is a static constexpr member, so no object is needed and the values can
 * be used at compile time. The one piece of logic looks up a grid step for a direction in the
 * traversal table.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/Vector.h"
#include "game/board/Direction.h"
#include "game/board/IntTuple.h"
#include "game/flow/Powerup.h"
#include "game/flow/SkinType.h"

// The game's fixed tuning values, in one place.
struct AppConstants {
    // One step on the board: a direction and what it adds to a position, so Up with {-1, 0} lowers
    // the first component by one.
    struct TraversalEntry {
        Direction direction;
        IntTuple offset;
    };

    // Application
    static constexpr std::int32_t ApplicationTargetFramerate = 60;

    // Board
    static constexpr std::int32_t GridRowCount = 16;
    static constexpr std::int32_t GridColumnCount = 16;
    static constexpr float CellSize = 1.0f;
    static constexpr engine::Vector3 GridOriginPosition{0.0f, 0.0f, 0.0f};
    static constexpr char16_t OpenNodeChar = u'O';
    static constexpr char16_t CloseNodeChar = u'C';
    static constexpr char16_t SpawnerNodeChar = u'S';
    // Every neighbour walk of the board goes in this order.
    static constexpr std::array<TraversalEntry, 4> Traversal{{
        {Direction::Up, {-1, 0}},
        {Direction::Down, {1, 0}},
        {Direction::Right, {0, 1}},
        {Direction::Left, {0, -1}},
    }};
    // Searches the table, so Right gives {0, 1}; a direction without an entry gives nullopt, which
    // the caller has to handle.
    static constexpr std::optional<IntTuple> TraversalOffset(Direction direction) {
        for (const auto& entry : Traversal) {
            if (entry.direction == direction) {
                return entry.offset;
            }
        }
        return std::nullopt;
    }

    // Cars and waiting line
    static constexpr std::int32_t passengerCount = 3;
    static constexpr std::int32_t DefaultWaitingSlots = 5;
    static constexpr std::int32_t MaxWaitingSlots = 10;
    // WaitingLine cuts this to the room it has left: from 5 slots it reaches 8, and a second use
    // adds only 2 under a limit of 10.
    static constexpr std::int32_t MoreSlotsCount = 3;
    static constexpr std::int32_t MoreSlotsCountOnLevelLost = 3;

    // Economy, indexed by Powerup
    static constexpr std::array<std::int32_t, PowerupCount> DefaultPowerupCosts{7200, 9600, 12000};
    // Same order as the costs above: reordering Powerup would shift the entries of these tables
    // without a compile error.
    static constexpr std::array<std::int32_t, PowerupCount> DefaultPowerupLevelGates{10, 25, 35};
    static constexpr std::array<std::int32_t, PowerupCount> DefaultPowerupCounts{0, 0, 0};
    static constexpr std::int32_t BaseWinReward = 500;
    // Below the lowest powerup cost, 7200, so a new player cannot buy one straight away.
    static constexpr std::int32_t DefaultStartingCurrency = 800;
    static constexpr std::int32_t DefaultStartingGems = 25;
    static constexpr std::int32_t DefaultStartingHearts = 5;
    static constexpr SkinType DefaultEquippedSkin = SkinType::MatchBox;

    // Chests
    static constexpr std::int32_t UnlockChestSlots = 4;
    static constexpr float ChestTimePollDelay = 0.5f;

    // Passengers
    static constexpr float HeadWearProbability = 0.1f;
    static constexpr float OutlineWidth = 2.0f;
    static constexpr float OutlineSaturation = 1.0f;
    static constexpr float OutlineValue = 0.2f;
    static constexpr float PersonStepBetweenNodesTweenDuration = 0.14f;
    static constexpr float PersonLastNodeToQueueTweenDuration = 0.5f;
    // Starts after the waiting line's boarding delay of 0.08, so a figure reaches its seat about
    // 0.58 after boarding begins.
    static constexpr float PersonQueueToVehicleTweenDuration = 0.5f;
    static constexpr float SpawnPersonTweenDuration = 0.58f;
    static constexpr float PersonTeleportingDelay = 0.26f;
    static constexpr float BackEasePersonOvershoot = 1.1f;
    // Animation parameter names; the animator hashes each once.
    static constexpr std::string_view Animation_IdleTrigger = "Idle";
    // These names have to match the animator's parameters letter for letter.
    static constexpr std::string_view Animation_MoveTrigger = "Move0";
    static constexpr std::string_view Animation_FloatBool = "Float";
    static constexpr std::string_view Animation_FloatTypeInt = "Float_Type";
    static constexpr std::string_view Animation_IdleBlendFloat = "Idle_Blend";

    // Camera
    static constexpr std::int32_t CameraDefaultPriority = 10;

    // Layers a tap ray may hit: the board floor and the passenger figures.
    static constexpr std::int32_t GroundLayer = 8;
    static constexpr std::int32_t PersonLayer = 9;
    // The level map's nodes, which only the map's own taps look for.
    static constexpr std::int32_t LevelMapLayer = 10;

    // Sound and vibration
    static constexpr float MusicVolumeFactor = 0.15f;
    static constexpr bool DefaultSoundState = true;
    static constexpr bool DefaultHapticsState = true;
};
