#include "ui/platform/linux/xsettings.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string_view>

namespace quiz::ui {

namespace {

// The byte orders of X (LSBFirst, MSBFirst), as the first byte gives it.
constexpr std::uint8_t LeastSignificantFirst = 0;
constexpr std::uint8_t MostSignificantFirst = 1;

// The types of a setting.
constexpr std::uint8_t IntegerSetting = 0;
constexpr std::uint8_t StringSetting = 1;
constexpr std::uint8_t ColorSetting = 2;

// Reads the property front to back; every read that would run past the end
// fails and reads nothing.
class Reader {
public:
    Reader(std::span<const std::uint8_t> data, bool mostSignificantFirst)
        : data_(data), mostSignificantFirst_(mostSignificantFirst) {}

    bool Skip(std::size_t count) {
        if (count > data_.size()) return false;
        data_ = data_.subspan(count);
        return true;
    }
    // A length's bytes and the padding after them, up to a multiple of four.
    std::optional<std::string_view> Padded(std::size_t length) {
        if (length > data_.size() || (4 - length % 4) % 4 > data_.size() - length)
            return std::nullopt;
        const std::string_view bytes(reinterpret_cast<const char*>(data_.data()), length);
        Skip(length + (4 - length % 4) % 4);
        return bytes;
    }
    std::optional<std::uint8_t> Card8() { return Unsigned<1>(); }
    std::optional<std::uint16_t> Card16() {
        const auto value = Unsigned<2>();
        if (!value) return std::nullopt;
        return static_cast<std::uint16_t>(*value);
    }
    std::optional<std::uint32_t> Card32() { return Unsigned<4>(); }

private:
    template <std::size_t Size>
    std::optional<std::uint32_t> Unsigned() {
        if (data_.size() < Size) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < Size; ++i) {
            const std::size_t at = mostSignificantFirst_ ? i : Size - 1 - i;
            value = value << 8 | data_[at];
        }
        data_ = data_.subspan(Size);
        return value;
    }

    std::span<const std::uint8_t> data_;
    bool mostSignificantFirst_;
};

// One setting: its name and, for an integer, its value.
struct Setting {
    std::string_view Name;
    std::optional<std::int32_t> Integer;
};

// Reads one setting; nothing when it is malformed.
std::optional<Setting> ReadSetting(Reader& reader) {
    const auto type = reader.Card8();
    if (!type || !reader.Skip(1)) return std::nullopt;
    const auto nameLength = reader.Card16();
    if (!nameLength) return std::nullopt;
    const auto name = reader.Padded(*nameLength);
    if (!name || name->empty() || !reader.Card32()) return std::nullopt;  // the last-change serial
    switch (*type) {
        case IntegerSetting: {
            const auto value = reader.Card32();
            if (!value) return std::nullopt;
            return Setting{*name, static_cast<std::int32_t>(*value)};
        }
        case StringSetting: {
            const auto length = reader.Card32();
            if (!length || !reader.Padded(*length)) return std::nullopt;
            return Setting{*name, std::nullopt};
        }
        case ColorSetting:
            if (!reader.Skip(4 * 2)) return std::nullopt;  // red, green, blue, alpha
            return Setting{*name, std::nullopt};
        default:
            return std::nullopt;
    }
}

}  // namespace

XSettingsIntegers ReadXSettingsIntegers(std::span<const std::uint8_t> property) {
    if (property.empty()) return {};
    const std::uint8_t order = property[0];
    if (order != LeastSignificantFirst && order != MostSignificantFirst) return {};
    Reader reader(property, order == MostSignificantFirst);
    reader.Skip(4);  // the byte order and three unused bytes
    const auto serial = reader.Card32();
    const auto count = reader.Card32();
    if (!serial || !count) return {};
    std::set<std::string_view> names;
    XSettingsIntegers integers;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto setting = ReadSetting(reader);
        if (!setting || !names.insert(setting->Name).second) return {};
        if (setting->Integer) integers.emplace(setting->Name, *setting->Integer);
    }
    return integers;
}

}  // namespace quiz::ui
