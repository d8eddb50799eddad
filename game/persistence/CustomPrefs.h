#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

// The preference facade over the installed store: the native kinds pass through, a failure of
// the store never escapes (setters report it, getters give 0, 0.0 or the empty text), and
// booleans, 64-bit integers, vectors, rotations, colours and typed arrays get fixed stored
// forms. Array blocks are Base64 texts whose first byte is the ArrayType; their 32-bit values
// are little-endian. Main thread only: array operations share one cursor and scratch buffer.
// Array getters throw StoredValueError when the stored text is not Base64.
class CustomPrefs {
public:
    enum class ArrayType : std::uint8_t {
        Float = 0,
        Int32 = 1,
        Bool = 2,
        String = 3,
        Vector2 = 4,
        Vector3 = 5,
        Quaternion = 6,
        Color = 7,
    };
    // The tag's name; the number for a byte that is no tag.
    static std::string ArrayTypeName(ArrayType type);

    static bool SetInt(std::string_view name, std::int32_t value);
    static std::int32_t GetInt(std::string_view name);
    static std::int32_t GetInt(std::string_view name, std::int32_t defValue);
    static bool SetFloat(std::string_view name, float value);
    static float GetFloat(std::string_view name);
    static float GetFloat(std::string_view name, float defValue);
    static bool SetString(std::string_view name, std::string_view value);
    static std::string GetString(std::string_view name);
    static std::string GetString(std::string_view name, std::string_view defValue);

    static bool SetBool(std::string_view name, bool value);
    static bool GetBool(std::string_view name);
    static bool GetBool(std::string_view name, bool defaultValue);

    // Kept as two integers, key + "_lowBits" and key + "_highBits", written together.
    static bool SetLong(std::string_view key, std::int64_t value);
    static std::int64_t GetLong(std::string_view key);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    static void SplitLong(std::int64_t input, std::int32_t& lowBits, std::int32_t& highBits);

    static bool SetVector2(std::string_view key, const engine::Vector2& value);
    static engine::Vector2 GetVector2(std::string_view key);
    static engine::Vector2 GetVector2(std::string_view key, const engine::Vector2& defaultValue);
    static bool SetVector3(std::string_view key, const engine::Vector3& value);
    static engine::Vector3 GetVector3(std::string_view key);
    static engine::Vector3 GetVector3(std::string_view key, const engine::Vector3& defaultValue);
    // Components in the order x, y, z, w.
    static bool SetQuaternion(std::string_view key, const engine::Quaternion& value);
    static engine::Quaternion GetQuaternion(std::string_view key);
    static engine::Quaternion GetQuaternion(std::string_view key,
                                            const engine::Quaternion& defaultValue);
    static bool SetColor(std::string_view key, const engine::Color& value);
    static engine::Color GetColor(std::string_view key);
    static engine::Color GetColor(std::string_view key, const engine::Color& defaultValue);

    static bool SetIntArray(std::string_view key, std::span<const std::int32_t> intArray);
    static bool SetFloatArray(std::string_view key, std::span<const float> floatArray);
    static bool SetVector2Array(std::string_view key, std::span<const engine::Vector2> array);
    static bool SetVector3Array(std::string_view key, std::span<const engine::Vector3> array);
    static bool SetQuaternionArray(std::string_view key, std::span<const engine::Quaternion> array);
    static bool SetColorArray(std::string_view key, std::span<const engine::Color> array);
    static bool SetBoolArray(std::string_view key, const std::vector<bool>& boolArray);
    // Each text at most 255 UTF-16 code units; nothing is stored when one is longer.
    static bool SetStringArray(std::string_view key, std::span<const std::string> stringArray);

    // Empty when the key is missing or its block is unusable.
    static std::vector<std::int32_t> GetIntArray(std::string_view key);
    static std::vector<float> GetFloatArray(std::string_view key);
    static std::vector<engine::Vector2> GetVector2Array(std::string_view key);
    static std::vector<engine::Vector3> GetVector3Array(std::string_view key);
    static std::vector<engine::Quaternion> GetQuaternionArray(std::string_view key);
    static std::vector<engine::Color> GetColorArray(std::string_view key);
    static std::vector<bool> GetBoolArray(std::string_view key);
    static std::vector<std::string> GetStringArray(std::string_view key);

    // defaultSize copies of defaultValue when the key is missing; otherwise as above.
    static std::vector<std::int32_t> GetIntArray(std::string_view key, std::int32_t defaultValue,
                                                 std::int32_t defaultSize);
    static std::vector<float> GetFloatArray(std::string_view key, float defaultValue,
                                            std::int32_t defaultSize);
    static std::vector<engine::Vector2> GetVector2Array(std::string_view key,
                                                        const engine::Vector2& defaultValue,
                                                        std::int32_t defaultSize);
    static std::vector<engine::Vector3> GetVector3Array(std::string_view key,
                                                        const engine::Vector3& defaultValue,
                                                        std::int32_t defaultSize);
    static std::vector<engine::Quaternion> GetQuaternionArray(
        std::string_view key, const engine::Quaternion& defaultValue, std::int32_t defaultSize);
    static std::vector<engine::Color> GetColorArray(std::string_view key,
                                                    const engine::Color& defaultValue,
                                                    std::int32_t defaultSize);
    static std::vector<bool> GetBoolArray(std::string_view key, bool defaultValue,
                                          std::int32_t defaultSize);
    static std::vector<std::string> GetStringArray(std::string_view key,
                                                   std::string_view defaultValue,
                                                   std::int32_t defaultSize);

    // Logs which kind of array the key holds.
    static void ShowArrayType(std::string_view key);

private:
    using Block = std::vector<std::uint8_t>;
    template <typename T>
    using ToBytes = void (*)(const T& element, Block& bytes);
    template <typename T>
    using FromBytes = void (*)(std::vector<T>& list, const Block& bytes);

    template <typename T>
    static bool SetValue(std::string_view key, std::span<const T> array, ArrayType arrayType,
                         int vectorNumber, ToBytes<T> convert);
    template <typename T>
    static void GetValue(std::string_view key, std::vector<T>& list, ArrayType arrayType,
                         int vectorNumber, FromBytes<T> convert);

    static void ConvertFromInt(const std::int32_t& element, Block& bytes);
    static void ConvertFromFloat(const float& element, Block& bytes);
    static void ConvertFromVector2(const engine::Vector2& element, Block& bytes);
    static void ConvertFromVector3(const engine::Vector3& element, Block& bytes);
    static void ConvertFromQuaternion(const engine::Quaternion& element, Block& bytes);
    static void ConvertFromColor(const engine::Color& element, Block& bytes);
    static void ConvertToInt(std::vector<std::int32_t>& list, const Block& bytes);
    static void ConvertToFloat(std::vector<float>& list, const Block& bytes);
    static void ConvertToVector2(std::vector<engine::Vector2>& list, const Block& bytes);
    static void ConvertToVector3(std::vector<engine::Vector3>& list, const Block& bytes);
    static void ConvertToQuaternion(std::vector<engine::Quaternion>& list, const Block& bytes);
    static void ConvertToColor(std::vector<engine::Color>& list, const Block& bytes);

    static void Initialize();
    static bool SaveBytes(std::string_view key, const Block& bytes);
    // The stored text of key decoded from Base64; throws StoredValueError when it is not.
    static Block LoadBytes(std::string_view key, std::string_view text);
    static void ConvertInt32ToBytes(std::int32_t value, Block& bytes);
    static void ConvertFloatToBytes(float value, Block& bytes);
    static std::int32_t ConvertBytesToInt32(const Block& bytes);
    static float ConvertBytesToFloat(const Block& bytes);
    static void ConvertTo4Bytes(Block& bytes);
    static void ConvertFrom4Bytes(const Block& bytes);

    // The cursor into the block being written or read, and the bytes of one 32-bit value on
    // their way in or out.
    static std::size_t idx;
    static std::vector<std::uint8_t> byteBlock;
};
