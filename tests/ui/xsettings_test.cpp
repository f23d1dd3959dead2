// The desktop's settings as an XSETTINGS manager writes them: small properties
// laid out field by field, in both byte orders, whole and broken.
#include "ui/platform/linux/xsettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quiz::ui::testing {
namespace {

// Writes the fields of a property in one byte order; Text writes the bytes of
// a name or a string and pads them to a multiple of four with zeros.
class Property {
public:
    explicit Property(bool mostSignificantFirst) : mostFirst_(mostSignificantFirst) {}
    Property& Card8(std::uint8_t value) { return Field(value, 1); }
    Property& Card16(std::uint16_t value) { return Field(value, 2); }
    Property& Card32(std::uint32_t value) { return Field(value, 4); }
    Property& Text(const std::string& text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        bytes_.resize(bytes_.size() + (4 - text.size() % 4) % 4, 0);
        return *this;
    }
    // A setting's header: its type, an unused byte, its name and its last-change serial.
    Property& Header(std::uint8_t type, const std::string& name) {
        return Card8(type)
            .Card8(0)
            .Card16(static_cast<std::uint16_t>(name.size()))
            .Text(name)
            .Card32(3);
    }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    Property& Field(std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            const int shift = 8 * (mostFirst_ ? size - 1 - i : i);
            bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
        }
        return *this;
    }
    bool mostFirst_;
    std::vector<std::uint8_t> bytes_;
};

constexpr std::uint8_t Integer = 0;
constexpr std::uint8_t String = 1;
constexpr std::uint8_t Color = 2;

// The start of a property: byte order (X's LSBFirst 0, MSBFirst 1), three
// unused bytes, the serial and the number of settings.
Property Start(bool mostFirst, std::uint32_t settings) {
    Property property(mostFirst);
    property.Card8(mostFirst ? 1 : 0).Card8(0).Card16(0).Card32(41).Card32(settings);
    return property;
}

// What a GNOME session publishes, in short: integers, strings and a colour mixed,
// names of each length modulo four, a value beyond 16 bits and a negative one.
std::vector<std::uint8_t> Desktop(bool mostFirst) {
    Property property = Start(mostFirst, 6);
    property.Header(Integer, "Net/DoubleClickTime").Card32(1000);
    property.Header(String, "Net/ThemeName").Card32(7).Text("Adwaita");
    property.Header(Color, "Gtk/Accent")
        .Card16(0x3584)
        .Card16(0xe400)
        .Card16(0x1234)
        .Card16(0xffff);
    property.Header(Integer, "Xft/DPI").Card32(98304);
    property.Header(String, "Gtk/FontName").Card32(12).Text("Cantarell 11");
    property.Header(Integer, "Net/DoubleClickDistance").Card32(static_cast<std::uint32_t>(-2));
    return property.Bytes();
}

const XSettingsIntegers DesktopIntegers = {
    {"Net/DoubleClickTime", 1000}, {"Xft/DPI", 98304}, {"Net/DoubleClickDistance", -2}};

TEST(XSettings, ReadsTheIntegersInEitherByteOrderPassingOverStringsAndColours) {
    EXPECT_EQ(ReadXSettingsIntegers(Desktop(false)), DesktopIntegers);
    EXPECT_EQ(ReadXSettingsIntegers(Desktop(true)), DesktopIntegers);
}

TEST(XSettings, NamesNotPublishedAreAbsent) {
    Property property = Start(false, 1);
    property.Header(String, "Net/ThemeName").Card32(7).Text("Adwaita");
    EXPECT_TRUE(ReadXSettingsIntegers(property.Bytes()).empty());
    EXPECT_TRUE(ReadXSettingsIntegers(Start(true, 0).Bytes()).empty());
    EXPECT_TRUE(ReadXSettingsIntegers({}).empty());
}

// Every property cut short, at each byte, in both byte orders.
TEST(XSettings, APropertyCutShortAnywhereGivesNothing) {
    for (const bool mostFirst : {false, true}) {
        const std::vector<std::uint8_t> whole = Desktop(mostFirst);
        for (std::size_t size = 0; size < whole.size(); ++size) {
            const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + size);
            EXPECT_TRUE(ReadXSettingsIntegers(cut).empty())
                << size << " of " << whole.size()
                << " bytes, most significant first: " << mostFirst;
        }
    }
}

// A property as a desktop's settings manager wrote it: the bytes xsettingsd
// published on an X server, and what GNOME's gsd-xsettings and Xfce's
// xfsettingsd publish by default, in both byte orders.
struct Written {
    const char* File;
    std::int32_t DoubleClickTime;
    std::int32_t DoubleClickDistance;  // -1: not published
    std::int32_t Dpi;
};

void PrintTo(const Written& written, std::ostream* os) {
    *os << written.File;
}

class WrittenProperty : public ::testing::TestWithParam<Written> {};

TEST_P(WrittenProperty, GivesWhatTheDesktopPublished) {
    const std::string path = std::string(QUIZ_XSETTINGS_CORPUS) + "/" + GetParam().File;
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const XSettingsIntegers integers = ReadXSettingsIntegers(bytes);
    EXPECT_EQ(integers.at("Net/DoubleClickTime"), GetParam().DoubleClickTime);
    EXPECT_EQ(
        integers.contains("Net/DoubleClickDistance") ? integers.at("Net/DoubleClickDistance") : -1,
        GetParam().DoubleClickDistance);
    EXPECT_EQ(integers.at("Xft/DPI"), GetParam().Dpi);
    EXPECT_FALSE(integers.contains("Net/ThemeName"));
}

INSTANTIATE_TEST_SUITE_P(XSettings, WrittenProperty,
                         ::testing::Values(Written{"xsettingsd.bin", 1000, 8, 98304},
                                           Written{"gnome-lsb.bin", 400, -1, 98304},
                                           Written{"gnome-msb.bin", 400, -1, 98304},
                                           Written{"xfce-lsb.bin", 400, 5, -1},
                                           Written{"xfce-msb.bin", 400, 5, -1}));

struct Broken {
    const char* What;
    std::vector<std::uint8_t> Bytes;
};

void PrintTo(const Broken& broken, std::ostream* os) {
    *os << broken.What;
}

// An integer published before each fault, so that nothing read so far is kept.
Property BeforeTheFault(bool mostFirst, std::uint32_t settings) {
    Property property = Start(mostFirst, settings);
    property.Header(Integer, "Net/DoubleClickTime").Card32(1000);
    return property;
}

class BrokenProperty : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenProperty, GivesNothing) {
    EXPECT_TRUE(ReadXSettingsIntegers(GetParam().Bytes).empty());
}

INSTANTIATE_TEST_SUITE_P(
    XSettings, BrokenProperty,
    ::testing::Values(
        Broken{"an unknown byte order (X's connection byte 'l')",
               [] {
                   std::vector<std::uint8_t> bytes = BeforeTheFault(false, 1).Bytes();
                   bytes[0] = 'l';
                   return bytes;
               }()},
        Broken{"more settings counted than written", BeforeTheFault(true, 2).Bytes()},
        Broken{"an unknown type",
               BeforeTheFault(false, 2).Header(3, "Net/Other").Card32(1).Bytes()},
        Broken{"a name longer than the rest",
               BeforeTheFault(true, 2).Card8(Integer).Card8(0).Card16(200).Text("Xft/DPI").Bytes()},
        Broken{"a string longer than the rest", BeforeTheFault(false, 2)
                                                    .Header(String, "Net/ThemeName")
                                                    .Card32(9)
                                                    .Text("Adwaita")
                                                    .Bytes()},
        Broken{"a string of 4 GiB less one", BeforeTheFault(true, 2)
                                                 .Header(String, "Net/ThemeName")
                                                 .Card32(0xffffffff)
                                                 .Text("Adwaita")
                                                 .Bytes()},
        Broken{"a colour of three channels", BeforeTheFault(false, 2)
                                                 .Header(Color, "Gtk/Accent")
                                                 .Card16(1)
                                                 .Card16(2)
                                                 .Card16(3)
                                                 .Bytes()},
        Broken{"an empty name", BeforeTheFault(true, 2).Header(Integer, "").Card32(5).Bytes()},
        Broken{"a name given twice", BeforeTheFault(false, 2)
                                         .Header(String, "Net/DoubleClickTime")
                                         .Card32(1)
                                         .Text("x")
                                         .Bytes()}));

}  // namespace
}  // namespace quiz::ui::testing
