// A window as stored data: the window itself and a table of its controls, in
// the units they were designed in (twips, colours as &H00BBGGRR&, points).
// Conversion to Qt's units happens once, when a window is built.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quiz::forms {

constexpr int TwipsPerPixel = 15;  // at 96 dots per inch

enum class ControlClass { CommandButton, TextBox, OptionButton, Frame, Label, Image };

// A colour as stored: blue, green and red bytes, &H00BBGGRR&.
using StoredColor = std::uint32_t;
// The platform's own colour for the role (text-box colours, button text).
constexpr StoredColor PlatformColor = 0xFFFFFFFF;

constexpr int ColorRed(StoredColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int ColorGreen(StoredColor c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int ColorBlue(StoredColor c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// A font of the design face, which every stored font names (forms/fonts.h
// has the faces that stand in for it): size in points and weight.
struct FontDescription {
    double Points;
    bool Bold;
};

enum class TextAlignment { Left, Center };

struct ControlDescription {
    ControlClass Class;
    std::string_view Name;
    std::string_view Container;    // empty: the window's client area; else a Frame's name
    int Left, Top, Width, Height;  // twips, relative to the container
    std::string_view Caption;
    int TabIndex;  // NoTabIndex for a control outside the tab order
    StoredColor BackColor = PlatformColor;
    StoredColor ForeColor = PlatformColor;
    const FontDescription* Font = nullptr;  // nullptr: the window's font
    TextAlignment Alignment = TextAlignment::Left;
    bool PaintedFace = false;  // Style 1: a button face painted in BackColor
    bool Transparent = false;  // BackStyle 0: the container's colour shows through
    // What a screen reader calls a control that has no caption to be named by.
    std::string_view AccessibleName = {};
    // An option button's number in the group of its frame, 1 for the first.
    int OptionNumber = 0;
};

constexpr int NoTabIndex = -1;

struct FormDescription {
    std::string_view Name;
    std::string_view Caption;
    int Left, Top, Width, Height;  // the client area in twips, from the screen's top-left corner
    StoredColor BackColor;
    const FontDescription* Font;  // nullptr: the platform's default window font
    std::span<const ControlDescription> Controls;
};

}  // namespace quiz::forms
