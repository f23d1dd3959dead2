// Any bytes as the _XSETTINGS_SETTINGS property, which every client of the X
// server may write. AddressSanitizer and UBSan watch every read; what is read
// must also have come from the bytes given: each name and each integer's value
// stands in them, the value in the byte order the first byte names.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "ui/platform/linux/xsettings.h"

namespace {

// Names the fault and the setting, its bytes outside printable ASCII as \xNN.
void Fail(const char* what, std::string_view name) {
    std::fprintf(stderr, "xsettings_fuzz: %s: \"", what);
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\')
            std::fputc(byte, stderr);
        else
            std::fprintf(stderr, "\\x%02x", byte);
    }
    std::fprintf(stderr, "\"\n");
    std::abort();
}

std::array<char, 4> Card32Bytes(std::int32_t value, bool mostSignificantFirst) {
    const auto bits = static_cast<std::uint32_t>(value);
    std::array<char, 4> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::size_t shift = 8 * (mostSignificantFirst ? bytes.size() - 1 - i : i);
        bytes[i] = static_cast<char>(bits >> shift);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> property(data, size);
    const quiz::ui::XSettingsIntegers integers = quiz::ui::ReadXSettingsIntegers(property);
    if (integers.empty()) return 0;

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool mostSignificantFirst = data[0] == 1;
    for (const auto& [name, value] : integers) {
        if (name.empty()) Fail("an empty name read", name);
        if (bytes.find(name) == std::string_view::npos) Fail("a name read that is not there", name);
        const std::array<char, 4> card32 = Card32Bytes(value, mostSignificantFirst);
        if (bytes.find(std::string_view(card32.data(), card32.size())) == std::string_view::npos)
            Fail("a value read that is not there", name);
    }
    return 0;
}
