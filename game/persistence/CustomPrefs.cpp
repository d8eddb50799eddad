/*
 * Stores typed values by key in the engine's preferences. Ints, floats and texts go straight in, a
 * bool becomes an int and a long two ints. Vectors, quaternions, colours and arrays of numbers
 * become a byte block with the type in byte 0, saved as Base64 text through SetValue and read
 * through GetValue, each given a converter for one element. The converters share two statics, the
 * position idx and the scratch byteBlock, so Initialize must come before each pass, and passes
 * must not overlap, on one thread or several.
 */
#include "game/persistence/CustomPrefs.h"

#include <bit>
#include <optional>

#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/prefs/Prefs.h"
#include "game/persistence/StoredValueError.h"

using engine::Log;

namespace {

// Each string's length is kept in one header byte, and 255 is the largest number that fits.
constexpr std::size_t MaxStringUnits = 255;
// 65536 flags, which take 8192 bytes of bits.
constexpr std::int32_t MaxBoolArrayCount = 1 << 16;

// Length of the UTF-8 sequence a lead byte opens and the code point it holds; nothing for a
// sequence that is not valid UTF-8.
std::optional<std::pair<std::size_t, char32_t>> DecodeCodePoint(std::string_view text,
                                                                std::size_t at) {
    // Read as unsigned so that bytes from 0x80 up compare as 128 to 255 even where char is signed.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    // Length 0 marks a byte that cannot open a sequence: 0x80 to 0xBF only continue one, and 0xC0
    // and 0xC1 could only open overlong forms.
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC2 ? 2
                                        : 0;
    // The size test comes before any continuation byte is read, so a sequence cut off by the end
    // of the text is refused and not read past. Leads above 0xF4 would pass the last Unicode code
    // point.
    if (length == 0 || lead > 0xF4 || at + length > text.size()) {
        return std::nullopt;
    }
    // The mask keeps the data bits of the lead: for three bytes, 0x7F >> 3 is 0x0F. The euro sign,
    // E2 82 AC, starts as 0x2 and grows to 0x82 and then 0x20AC.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. Anything below it is
    // an overlong form, such as E0 80 80 for zero.
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < Smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return std::nullopt;
    }
    return std::pair{length, point};
}

// UTF-16 writes points from 0x10000 up as a surrogate pair, hence two units.
std::size_t Utf16Units(char32_t point) {
    return point >= 0x10000 ? 2 : 1;
}

// Length of a text in UTF-16 code units; nothing when it is not valid UTF-8.
std::optional<std::size_t> Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        auto decoded = DecodeCodePoint(text, at);
        if (!decoded) {
            return std::nullopt;
        }
        at += decoded->first;
        units += Utf16Units(decoded->second);
    }
    return units;
}

// Where a piece of `units` UTF-16 code units that starts at `from` ends; nothing when the text
// ends first, the piece would split a character, or the text is not valid UTF-8.
std::optional<std::size_t> AdvanceUtf16(std::string_view text, std::size_t from,
                                        std::size_t units) {
    std::size_t at = from;
    std::size_t taken = 0;
    // Zero units end at once with the start position, even at the end of the text, which is how an
    // empty string is read back.
    while (taken < units) {
        if (at >= text.size()) {
            return std::nullopt;
        }
        auto decoded = DecodeCodePoint(text, at);
        if (!decoded) {
            return std::nullopt;
        }
        taken += Utf16Units(decoded->second);
        at += decoded->first;
    }
    // A surrogate pair adds two units in one step, so asking for one unit of an emoji arrives here
    // with two taken.
    if (taken != units) {
        return std::nullopt;
    }
    return at;
}

// Only logs: the stored value stays as it is, and the caller decides what to return.
void ReportCorrupt(std::string_view key) {
    Log::Error("Corrupt preference file for " + std::string(key));
}

}  // namespace

// Position of the next byte to read or write in a block. It starts at 1 because byte 0 holds the
// type.
std::size_t CustomPrefs::idx = 1;
// Holds the four bytes of the value being converted. Initialize gives it its size, and the
// converters index it without a check.
std::vector<std::uint8_t> CustomPrefs::byteBlock;

std::string CustomPrefs::ArrayTypeName(ArrayType type) {
    switch (type) {
        case ArrayType::Float:
            return "Float";
        case ArrayType::Int32:
            return "Int32";
        case ArrayType::Bool:
            return "Bool";
        case ArrayType::String:
            return "String";
        case ArrayType::Vector2:
            return "Vector2";
        case ArrayType::Vector3:
            return "Vector3";
        case ArrayType::Quaternion:
            return "Quaternion";
        case ArrayType::Color:
            return "Color";
    }
    // Reached for a number that matches no type, which ShowArrayType can pass on from a stored
    // byte.
    return std::to_string(static_cast<int>(type));
}

bool CustomPrefs::SetInt(std::string_view name, std::int32_t value) {
    return engine::Prefs::Current().SetInt(name, value);
}

std::int32_t CustomPrefs::GetInt(std::string_view name) {
    return GetInt(name, 0);
}

std::int32_t CustomPrefs::GetInt(std::string_view name, std::int32_t defValue) {
    std::optional<engine::PrefsValue> value = engine::Prefs::Current().Read(name);
    if (!value) {
        return 0;
    }
    const std::int32_t* stored = std::get_if<std::int32_t>(&*value);
    return stored ? *stored : defValue;
}

bool CustomPrefs::SetFloat(std::string_view name, float value) {
    return engine::Prefs::Current().SetFloat(name, value);
}

float CustomPrefs::GetFloat(std::string_view name) {
    return GetFloat(name, 0.0f);
}

float CustomPrefs::GetFloat(std::string_view name, float defValue) {
    std::optional<engine::PrefsValue> value = engine::Prefs::Current().Read(name);
    if (!value) {
        return 0.0f;
    }
    const float* stored = std::get_if<float>(&*value);
    return stored ? *stored : defValue;
}

bool CustomPrefs::SetString(std::string_view name, std::string_view value) {
    return engine::Prefs::Current().SetString(name, value);
}

std::string CustomPrefs::GetString(std::string_view name) {
    return GetString(name, "");
}

std::string CustomPrefs::GetString(std::string_view name, std::string_view defValue) {
    std::optional<engine::PrefsValue> value = engine::Prefs::Current().Read(name);
    if (!value) {
        return "";
    }
    std::string* stored = std::get_if<std::string>(&*value);
    // The text is moved out of the local value, which ends here anyway, to spare a copy.
    return stored ? std::move(*stored) : std::string(defValue);
}

// Stored as the int 1 or 0, so a bool and an int under the same name share one entry.
bool CustomPrefs::SetBool(std::string_view name, bool value) {
    return SetInt(name, value ? 1 : 0);
}

bool CustomPrefs::GetBool(std::string_view name) {
    // Only 1 counts as true; a stored 2 reads as false.
    return GetInt(name) == 1;
}

bool CustomPrefs::GetBool(std::string_view name, bool defaultValue) {
    return GetInt(name, defaultValue ? 1 : 0) == 1;
}

bool CustomPrefs::SetLong(std::string_view key, std::int64_t value) {
    std::int32_t lowBits = 0;
    std::int32_t highBits = 0;
    SplitLong(value, lowBits, highBits);
    // Both halves go out in one WriteAll call. The suffixes must match those in GetLong, and
    // nothing is written under the bare key, so asking HasKey for that key does not find a long.
    const engine::PrefsEntry halves[] = {{std::string(key) + "_lowBits", lowBits},
                                         {std::string(key) + "_highBits", highBits}};
    return engine::Prefs::Current().WriteAll(halves);
}

std::int64_t CustomPrefs::GetLong(std::string_view key) {
    return GetLong(key, 0);
}

std::int64_t CustomPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
    std::int32_t lowDefault = 0;
    std::int32_t highDefault = 0;
    SplitLong(defaultValue, lowDefault, highDefault);
    auto low = static_cast<std::uint32_t>(GetInt(std::string(key) + "_lowBits", lowDefault));
    auto high = static_cast<std::uint32_t>(GetInt(std::string(key) + "_highBits", highDefault));
    // The halves are unsigned here so that a negative low half does not spread its sign over the
    // high one: low -1 with high 0 gives 4294967295.
    return static_cast<std::int64_t>((std::uint64_t{high} << 32) | low);
}

// Cuts the bit pattern, not the number, so signs need no special case: 4294967298 gives low 2 and
// high 1, and -2 gives low -2 and high -1.
void CustomPrefs::SplitLong(std::int64_t input, std::int32_t& lowBits, std::int32_t& highBits) {
    auto bits = static_cast<std::uint64_t>(input);
    lowBits = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    highBits = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32));
}

// Saved as a Float array of two. GetFloatArray can read it, while GetVector2Array refuses it
// because the type byte differs.
bool CustomPrefs::SetVector2(std::string_view key, const engine::Vector2& value) {
    const float floats[] = {value.x, value.y};
    return SetFloatArray(key, floats);
}

engine::Vector2 CustomPrefs::GetVector2(std::string_view key) {
    std::vector<float> floats = GetFloatArray(key);
    // GetFloatArray returns an empty list for a missing, damaged or differently typed value, so
    // the size test covers all three before the elements are touched.
    return floats.size() < 2 ? engine::Vector2(0.0f) : engine::Vector2(floats[0], floats[1]);
}

engine::Vector2 CustomPrefs::GetVector2(std::string_view key, const engine::Vector2& defaultValue) {
    // The default stands in only for a missing key; a value that is present but has too few floats
    // gives the zero vector.
    return engine::Prefs::Current().HasKey(key) ? GetVector2(key) : defaultValue;
}

bool CustomPrefs::SetVector3(std::string_view key, const engine::Vector3& value) {
    const float floats[] = {value.x, value.y, value.z};
    return SetFloatArray(key, floats);
}

engine::Vector3 CustomPrefs::GetVector3(std::string_view key) {
    std::vector<float> floats = GetFloatArray(key);
    // Fewer than three floats give the zero vector, so a saved Vector2 read as a Vector3 yields
    // zeros and not its x and y.
    return floats.size() < 3 ? engine::Vector3(0.0f)
                             : engine::Vector3(floats[0], floats[1], floats[2]);
}

engine::Vector3 CustomPrefs::GetVector3(std::string_view key, const engine::Vector3& defaultValue) {
    return engine::Prefs::Current().HasKey(key) ? GetVector3(key) : defaultValue;
}

bool CustomPrefs::SetQuaternion(std::string_view key, const engine::Quaternion& value) {
    // Stored with w last, the same order ConvertFromQuaternion uses.
    const float floats[] = {value.x, value.y, value.z, value.w};
    return SetFloatArray(key, floats);
}

engine::Quaternion CustomPrefs::GetQuaternion(std::string_view key) {
    std::vector<float> floats = GetFloatArray(key);
    if (floats.size() < 4) {
        // The constructor takes w first, so this is the identity, a rotation that turns nothing.
        return engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    }
    // The constructor wants w first but storage keeps it last, at index 3; passing the floats in
    // stored order would give another rotation.
    return engine::Quaternion(floats[3], floats[0], floats[1], floats[2]);
}

engine::Quaternion CustomPrefs::GetQuaternion(std::string_view key,
                                              const engine::Quaternion& defaultValue) {
    return engine::Prefs::Current().HasKey(key) ? GetQuaternion(key) : defaultValue;
}

bool CustomPrefs::SetColor(std::string_view key, const engine::Color& value) {
    const float floats[] = {value.r, value.g, value.b, value.a};
    return SetFloatArray(key, floats);
}

engine::Color CustomPrefs::GetColor(std::string_view key) {
    std::vector<float> floats = GetFloatArray(key);
    if (floats.size() < 4) {
        // Black with zero alpha stands for a value that is missing or has too few floats.
        return engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    }
    return engine::Color(floats[0], floats[1], floats[2], floats[3]);
}

engine::Color CustomPrefs::GetColor(std::string_view key, const engine::Color& defaultValue) {
    return engine::Prefs::Current().HasKey(key) ? GetColor(key) : defaultValue;
}

// Writes the type byte and then every element as vectorNumber parts of four bytes. The converter
// must write exactly that many parts, since the block is sized from vectorNumber and writing
// checks no bounds. Two Vector3 take 1 + 2 * 3 * 4 = 25 bytes.
template <typename T>
bool CustomPrefs::SetValue(std::string_view key, std::span<const T> array, ArrayType arrayType,
                           int vectorNumber, ToBytes<T> convert) {
    Block bytes(1 + array.size() * static_cast<std::size_t>(vectorNumber) * 4);
    bytes[0] = static_cast<std::uint8_t>(arrayType);
    // Puts idx back to 1, just after the type byte, whatever an earlier pass left there.
    Initialize();
    for (const T& element : array) {
        convert(element, bytes);
    }
    return SaveBytes(key, bytes);
}

// Appends the decoded elements to list, and leaves it untouched for a missing key, a wrong size or
// a wrong type. Text that is not Base64 makes LoadBytes throw, and that goes on to the caller.
template <typename T>
void CustomPrefs::GetValue(std::string_view key, std::vector<T>& list, ArrayType arrayType,
                           int vectorNumber, FromBytes<T> convert) {
    if (!engine::Prefs::Current().HasKey(key)) {
        return;
    }
    Block bytes = LoadBytes(key, GetString(key));
    std::size_t elementSize = 4 * static_cast<std::size_t>(vectorNumber);
    // The empty test comes first because size 0 minus 1 would wrap round. For Vector2 the element
    // size is 8: 17 bytes hold two elements, while 13 leave 4 over and are refused.
    if (bytes.empty() || (bytes.size() - 1) % elementSize != 0) {
        ReportCorrupt(key);
        return;
    }
    // Types of equal element size pass the size test, as Int32 and Float do, so only this byte
    // tells them apart.
    if (bytes[0] != static_cast<std::uint8_t>(arrayType)) {
        Log::Error(std::string(key) + " is not a " + ArrayTypeName(arrayType) + " array");
        return;
    }
    Initialize();
    std::size_t count = (bytes.size() - 1) / elementSize;
    list.reserve(count);
    // Each call moves idx on by elementSize, so the last one ends exactly at the end of the block.
    for (std::size_t i = 0; i < count; ++i) {
        convert(list, bytes);
    }
}

// Calls get when the key exists, even if that yields an empty list for a damaged value; the
// defaults fill in only for a missing key. A negative defaultSize counts as 0, since the cast
// would turn it into a huge size.
template <typename T, typename Get>
std::vector<T> DefaultsWhenMissing(std::string_view key, Get get, const T& defaultValue,
                                   std::int32_t defaultSize) {
    if (engine::Prefs::Current().HasKey(key)) {
        return get(key);
    }
    return std::vector<T>(defaultSize > 0 ? static_cast<std::size_t>(defaultSize) : 0,
                          defaultValue);
}

bool CustomPrefs::SetIntArray(std::string_view key, std::span<const std::int32_t> intArray) {
    // The number is the count of four-byte parts in an element. It must agree with the converter
    // and with the matching getter, or stored arrays stop being readable.
    return SetValue<std::int32_t>(key, intArray, ArrayType::Int32, 1, ConvertFromInt);
}

bool CustomPrefs::SetFloatArray(std::string_view key, std::span<const float> floatArray) {
    return SetValue<float>(key, floatArray, ArrayType::Float, 1, ConvertFromFloat);
}

bool CustomPrefs::SetVector2Array(std::string_view key, std::span<const engine::Vector2> array) {
    return SetValue<engine::Vector2>(key, array, ArrayType::Vector2, 2, ConvertFromVector2);
}

bool CustomPrefs::SetVector3Array(std::string_view key, std::span<const engine::Vector3> array) {
    return SetValue<engine::Vector3>(key, array, ArrayType::Vector3, 3, ConvertFromVector3);
}

bool CustomPrefs::SetQuaternionArray(std::string_view key,
                                     std::span<const engine::Quaternion> array) {
    // Four parts per element, as for Color; the type byte keeps the two apart.
    return SetValue<engine::Quaternion>(key, array, ArrayType::Quaternion, 4,
                                        ConvertFromQuaternion);
}

bool CustomPrefs::SetColorArray(std::string_view key, std::span<const engine::Color> array) {
    return SetValue<engine::Color>(key, array, ArrayType::Color, 4, ConvertFromColor);
}

std::vector<std::int32_t> CustomPrefs::GetIntArray(std::string_view key) {
    std::vector<std::int32_t> list;
    GetValue<std::int32_t>(key, list, ArrayType::Int32, 1, ConvertToInt);
    return list;
}

std::vector<float> CustomPrefs::GetFloatArray(std::string_view key) {
    std::vector<float> list;
    // The single vectors, quaternions and colours are read through here too, so a change to this
    // format reaches them as well.
    GetValue<float>(key, list, ArrayType::Float, 1, ConvertToFloat);
    return list;
}

std::vector<engine::Vector2> CustomPrefs::GetVector2Array(std::string_view key) {
    std::vector<engine::Vector2> list;
    GetValue<engine::Vector2>(key, list, ArrayType::Vector2, 2, ConvertToVector2);
    return list;
}

std::vector<engine::Vector3> CustomPrefs::GetVector3Array(std::string_view key) {
    std::vector<engine::Vector3> list;
    GetValue<engine::Vector3>(key, list, ArrayType::Vector3, 3, ConvertToVector3);
    return list;
}

std::vector<engine::Quaternion> CustomPrefs::GetQuaternionArray(std::string_view key) {
    std::vector<engine::Quaternion> list;
    GetValue<engine::Quaternion>(key, list, ArrayType::Quaternion, 4, ConvertToQuaternion);
    return list;
}

std::vector<engine::Color> CustomPrefs::GetColorArray(std::string_view key) {
    std::vector<engine::Color> list;
    GetValue<engine::Color>(key, list, ArrayType::Color, 4, ConvertToColor);
    return list;
}

std::vector<std::int32_t> CustomPrefs::GetIntArray(std::string_view key, std::int32_t defaultValue,
                                                   std::int32_t defaultSize) {
    // The lambda picks the overload that takes only a key; the bare name would be ambiguous, as
    // GetIntArray is overloaded.
    return DefaultsWhenMissing(
        key, [](std::string_view k) { return GetIntArray(k); }, defaultValue, defaultSize);
}

std::vector<float> CustomPrefs::GetFloatArray(std::string_view key, float defaultValue,
                                              std::int32_t defaultSize) {
    return DefaultsWhenMissing(
        key, [](std::string_view k) { return GetFloatArray(k); }, defaultValue, defaultSize);
}

std::vector<engine::Vector2> CustomPrefs::GetVector2Array(std::string_view key,
                                                          const engine::Vector2& defaultValue,
                                                          std::int32_t defaultSize) {
    return DefaultsWhenMissing(
        key, [](std::string_view k) { return GetVector2Array(k); }, defaultValue, defaultSize);
}

std::vector<engine::Vector3> CustomPrefs::GetVector3Array(std::string_view key,
                                                          const engine::Vector3& defaultValue,
                                                          std::int32_t defaultSize) {
    return DefaultsWhenMissing(
        key, [](std::string_view k) { return GetVector3Array(k); }, defaultValue, defaultSize);
}

std::vector<engine::Quaternion> CustomPrefs::GetQuaternionArray(
    std::string_view key, const engine::Quaternion& defaultValue, std::int32_t defaultSize) {
    return DefaultsWhenMissing(
        key, [](std::string_view k) { return GetQuaternionArray(k); }, defaultValue, defaultSize);
}

std::vector<engine::Color> CustomPrefs::GetColorArray(std::string_view key,
                                                      const engine::Color& defaultValue,
                                                      std::int32_t defaultSize) {
    return DefaultsWhenMissing(
        key, [](std::string_view k) { return GetColorArray(k); }, defaultValue, defaultSize);
}

std::vector<bool> CustomPrefs::GetBoolArray(std::string_view key, bool defaultValue,
                                            std::int32_t defaultSize) {
    if (engine::Prefs::Current().HasKey(key)) {
        return GetBoolArray(key);
    }
    return std::vector<bool>(defaultSize > 0 ? static_cast<std::size_t>(defaultSize) : 0,
                             defaultValue);
}

std::vector<std::string> CustomPrefs::GetStringArray(std::string_view key,
                                                     std::string_view defaultValue,
                                                     std::int32_t defaultSize) {
    // The default is made a std::string so that the template's element type becomes std::string
    // and not std::string_view.
    return DefaultsWhenMissing(
        key, [](std::string_view k) { return GetStringArray(k); }, std::string(defaultValue),
        defaultSize);
}

bool CustomPrefs::SetBoolArray(std::string_view key, const std::vector<bool>& boolArray) {
    // Byte 0 is the type, bytes 1 to 4 the count, and the flags follow from byte 5, eight to a
    // byte. Ten flags take (10 + 7) / 8 + 5 = 7 bytes.
    Block bytes((boolArray.size() + 7) / 8 + 5);
    bytes[0] = static_cast<std::uint8_t>(ArrayType::Bool);
    for (std::size_t i = 0; i < boolArray.size(); ++i) {
        if (boolArray[i]) {
            // The lowest bit comes first: flag 9 is bit 1 of byte 6. False flags are not written,
            // which relies on the block starting out as zeros.
            bytes[5 + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
        }
    }
    Initialize();
    // Lands in bytes 1 to 4 because Initialize has just set idx to 1; the flags above were placed
    // without idx. The count is needed because the last byte may hold unused bits.
    ConvertInt32ToBytes(static_cast<std::int32_t>(boolArray.size()), bytes);
    return SaveBytes(key, bytes);
}

std::vector<bool> CustomPrefs::GetBoolArray(std::string_view key) {
    if (!engine::Prefs::Current().HasKey(key)) {
        return {};
    }
    Block bytes = LoadBytes(key, GetString(key));
    // Five bytes, type and count with no flags, are the smallest valid block; the reads below
    // depend on having them.
    if (bytes.size() < 5) {
        ReportCorrupt(key);
        return {};
    }
    if (bytes[0] != static_cast<std::uint8_t>(ArrayType::Bool)) {
        Log::Error(std::string(key) + " is not a boolean array");
        return {};
    }
    Initialize();
    std::int32_t count = ConvertBytesToInt32(bytes);
    // The bits are cut to the count; missing ones read as false, up to a bound that keeps a
    // damaged count from taking the memory.
    if (count < 0 || count > MaxBoolArrayCount) {
        ReportCorrupt(key);
        return {};
    }
    const std::size_t bits = (bytes.size() - 5) * 8;
    std::vector<bool> result(static_cast<std::size_t>(count), false);
    // Stops at the smaller of the two: 7 bytes hold 16 bits, but a count of 10 leaves the last 6
    // unread.
    for (std::size_t i = 0; i < result.size() && i < bits; ++i) {
        result[i] = ((bytes[5 + i / 8] >> (i % 8)) & 1) != 0;
    }
    return result;
}

// Saves a Base64 header, a '|' and then the texts joined without separators. The header holds the
// type byte and one length byte per string, so "ab" and "c" store lengths 2 and 1 before "abc".
// The first unusable string ends the call before anything is saved.
bool CustomPrefs::SetStringArray(std::string_view key, std::span<const std::string> stringArray) {
    Block header(stringArray.size() + 1);
    header[0] = static_cast<std::uint8_t>(ArrayType::String);
    Initialize();
    std::string joined;
    for (const std::string& text : stringArray) {
        std::optional<std::size_t> units = Utf16Length(text);
        if (!units) {
            Log::Error("Strings must be valid UTF-8 when setting " + std::string(key));
            return false;
        }
        if (*units > MaxStringUnits) {
            Log::Error("Strings cannot be longer than 255 characters when setting " +
                       std::string(key));
            return false;
        }
        // Here idx moves one byte per string, not four. The header has one byte more than there
        // are strings, so it cannot run past the end.
        header[idx] = static_cast<std::uint8_t>(*units);
        ++idx;
        joined += text;
    }
    return SetString(key, engine::Base64::Encode(header) + "|" + joined);
}

std::vector<std::string> CustomPrefs::GetStringArray(std::string_view key) {
    if (!engine::Prefs::Current().HasKey(key)) {
        return {};
    }
    std::string complete = GetString(key);
    // Base64 has no '|', so the first one ends the header and later ones belong to the strings.
    std::size_t pipe = complete.find('|');
    std::string_view encoded = std::string_view(complete).substr(0, pipe);
    std::optional<std::size_t> pipeUnits = Utf16Length(encoded);
    // Even a header of one byte encodes to four Base64 characters, so fewer mean damage. A header
    // that is not valid UTF-8 passes this test and is left to LoadBytes.
    if (pipe == std::string::npos || (pipeUnits && *pipeUnits < 4)) {
        ReportCorrupt(key);
        return {};
    }
    Block header = LoadBytes(key, encoded);
    if (header.empty() || header[0] != static_cast<std::uint8_t>(ArrayType::String)) {
        Log::Error(std::string(key) + " is not a string array");
        return {};
    }
    Initialize();
    std::vector<std::string> result;
    result.reserve(header.size() - 1);
    std::size_t at = pipe + 1;
    for (std::size_t i = 1; i < header.size(); ++i) {
        // Lengths count UTF-16 units while at and end are byte offsets: an accented e has length 1
        // but moves at by two bytes.
        std::optional<std::size_t> end = AdvanceUtf16(complete, at, header[idx]);
        ++idx;
        if (!end) {
            ReportCorrupt(key);
            // The whole list is given up, because each string starts where the one before it
            // ended.
            return {};
        }
        result.push_back(complete.substr(at, *end - at));
        at = *end;
    }
    return result;
}

void CustomPrefs::ShowArrayType(std::string_view key) {
    std::string text = GetString(key);
    // String arrays keep a '|' after their header, and other arrays have none; find then gives
    // npos and the whole text is decoded. Either way byte 0 is the type.
    std::string_view encoded = std::string_view(text).substr(0, text.find('|'));
    Block bytes = LoadBytes(key, encoded);
    if (!bytes.empty()) {
        Log::Info(std::string(key) + " is a " + ArrayTypeName(static_cast<ArrayType>(bytes[0])) +
                  " array");
    }
}

void CustomPrefs::ConvertFromInt(const std::int32_t& element, Block& bytes) {
    ConvertInt32ToBytes(element, bytes);
}

void CustomPrefs::ConvertFromFloat(const float& element, Block& bytes) {
    ConvertFloatToBytes(element, bytes);
}

// The order of the parts is the stored format, so ConvertToVector2 must read them back in the same
// order. The same holds for the other pairs of converters.
void CustomPrefs::ConvertFromVector2(const engine::Vector2& element, Block& bytes) {
    ConvertFloatToBytes(element.x, bytes);
    ConvertFloatToBytes(element.y, bytes);
}

void CustomPrefs::ConvertFromVector3(const engine::Vector3& element, Block& bytes) {
    ConvertFloatToBytes(element.x, bytes);
    ConvertFloatToBytes(element.y, bytes);
    ConvertFloatToBytes(element.z, bytes);
}

// Writes w last, and ConvertToQuaternion reads it last.
void CustomPrefs::ConvertFromQuaternion(const engine::Quaternion& element, Block& bytes) {
    ConvertFloatToBytes(element.x, bytes);
    ConvertFloatToBytes(element.y, bytes);
    ConvertFloatToBytes(element.z, bytes);
    ConvertFloatToBytes(element.w, bytes);
}

void CustomPrefs::ConvertFromColor(const engine::Color& element, Block& bytes) {
    ConvertFloatToBytes(element.r, bytes);
    ConvertFloatToBytes(element.g, bytes);
    ConvertFloatToBytes(element.b, bytes);
    ConvertFloatToBytes(element.a, bytes);
}

void CustomPrefs::ConvertToInt(std::vector<std::int32_t>& list, const Block& bytes) {
    list.push_back(ConvertBytesToInt32(bytes));
}

void CustomPrefs::ConvertToFloat(std::vector<float>& list, const Block& bytes) {
    list.push_back(ConvertBytesToFloat(bytes));
}

void CustomPrefs::ConvertToVector2(std::vector<engine::Vector2>& list, const Block& bytes) {
    // Each read moves idx, so the reads stand in separate statements; as arguments of one call
    // they could run in any order and swap the parts.
    float x = ConvertBytesToFloat(bytes);
    float y = ConvertBytesToFloat(bytes);
    list.emplace_back(x, y);
}

void CustomPrefs::ConvertToVector3(std::vector<engine::Vector3>& list, const Block& bytes) {
    float x = ConvertBytesToFloat(bytes);
    float y = ConvertBytesToFloat(bytes);
    float z = ConvertBytesToFloat(bytes);
    list.emplace_back(x, y, z);
}

void CustomPrefs::ConvertToQuaternion(std::vector<engine::Quaternion>& list, const Block& bytes) {
    float x = ConvertBytesToFloat(bytes);
    float y = ConvertBytesToFloat(bytes);
    float z = ConvertBytesToFloat(bytes);
    float w = ConvertBytesToFloat(bytes);
    // Read last but passed first, as the constructor takes w before x, y and z.
    list.emplace_back(w, x, y, z);
}

void CustomPrefs::ConvertToColor(std::vector<engine::Color>& list, const Block& bytes) {
    float r = ConvertBytesToFloat(bytes);
    float g = ConvertBytesToFloat(bytes);
    float b = ConvertBytesToFloat(bytes);
    float a = ConvertBytesToFloat(bytes);
    list.emplace_back(r, g, b, a);
}

// Starts a pass over a block. The scratch gets its four bytes on first use and keeps them; the
// position goes back to 1 every time.
void CustomPrefs::Initialize() {
    if (byteBlock.empty()) {
        byteBlock.resize(4);
    }
    idx = 1;
}

bool CustomPrefs::SaveBytes(std::string_view key, const Block& bytes) {
    return SetString(key, engine::Base64::Encode(bytes));
}

// The key serves only the message. Unlike a wrong size or type, which callers log, text that
// cannot be decoded is thrown.
CustomPrefs::Block CustomPrefs::LoadBytes(std::string_view key, std::string_view text) {
    std::optional<Block> bytes = engine::Base64::Decode(text);
    if (!bytes) {
        throw StoredValueError("Preference " + std::string(key) + " is not valid Base64");
    }
    return std::move(*bytes);
}

// Puts the low byte first by shifting, so the stored form does not depend on the machine's byte
// order: 258 becomes 2, 1, 0, 0.
void CustomPrefs::ConvertInt32ToBytes(std::int32_t value, Block& bytes) {
    auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t k = 0; k < 4; ++k) {
        byteBlock[k] = static_cast<std::uint8_t>(bits >> (8 * k));
    }
    ConvertTo4Bytes(bytes);
}

void CustomPrefs::ConvertFloatToBytes(float value, Block& bytes) {
    // Keeps the exact bits, so a float comes back unchanged: 1.0 is 0x3F800000 and is stored as 00
    // 00 80 3F.
    ConvertInt32ToBytes(std::bit_cast<std::int32_t>(value), bytes);
}

std::int32_t CustomPrefs::ConvertBytesToInt32(const Block& bytes) {
    ConvertFrom4Bytes(bytes);
    std::uint32_t bits = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        // Each byte is widened to an unsigned 32-bit number first, so shifting the top one by 24
        // cannot overflow a signed int.
        bits |= std::uint32_t{byteBlock[k]} << (8 * k);
    }
    return static_cast<std::int32_t>(bits);
}

float CustomPrefs::ConvertBytesToFloat(const Block& bytes) {
    return std::bit_cast<float>(ConvertBytesToInt32(bytes));
}

// Copies the scratch to idx and moves idx past it. Nothing checks the room left, so the caller
// must have sized the block for every part it writes.
void CustomPrefs::ConvertTo4Bytes(Block& bytes) {
    for (std::size_t k = 0; k < 4; ++k) {
        bytes[idx + k] = byteBlock[k];
    }
    idx += 4;
}

// Fills the scratch from idx without a bounds check; GetValue and GetBoolArray test the block's
// size before they get here.
void CustomPrefs::ConvertFrom4Bytes(const Block& bytes) {
    for (std::size_t k = 0; k < 4; ++k) {
        byteBlock[k] = bytes[idx + k];
    }
    idx += 4;
}
