// The windows' descriptions as JSON, as the program builds its windows from
// them: the menu, then the ten test windows. Every rectangle is in pixels at 96
// dots per inch, relative to the window's client area (a control in a frame has
// the frame's place added), so that a harness clicks where the window draws.
//   {"windows": [{"name", "caption", "client": [left, top, width, height],
//                 "back_color": [r, g, b], "font": {"points", "bold"} | null,
//                 "steps": [the step buttons' names in the order they are pressed],
//                 "controls": [{"name", "class", "container", "rect", "caption",
//                               "tab_index" | null, "back_color" | null,
//                               "fore_color" | null, "font" | null, "alignment",
//                               "painted_face", "transparent", "accessible_name",
//                               "option_number"}]}]}
// "steps" is empty for the menu; a colour the platform chooses is null.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "forms/form_description.h"
#include "tests/support/catalogue_json.h"

namespace quiz::testing_support {

// A length in twips as whole pixels; a description that cannot stand on whole
// pixels at 96 dots per inch is refused.
inline int Pixels(int twips, std::string_view what) {
    if (twips % forms::TwipsPerPixel != 0)
        throw std::invalid_argument(std::string(what) + ": " + std::to_string(twips) +
                                    " twips is not a whole number of pixels");
    return twips / forms::TwipsPerPixel;
}

// A JSON array of whole numbers.
inline std::string JsonNumbers(std::initializer_list<int> numbers) {
    std::string out = "[";
    for (const int number : numbers) {
        if (out.size() > 1) out += ", ";
        out += std::to_string(number);
    }
    return out + "]";
}

inline std::string JsonRect(int left, int top, int width, int height, std::string_view what) {
    return JsonNumbers(
        {Pixels(left, what), Pixels(top, what), Pixels(width, what), Pixels(height, what)});
}

inline std::string JsonColor(forms::StoredColor color) {
    if (color == forms::PlatformColor) return "null";
    return JsonNumbers({forms::ColorRed(color), forms::ColorGreen(color), forms::ColorBlue(color)});
}

inline std::string JsonFont(const forms::FontDescription* font) {
    if (font == nullptr) return "null";
    std::string points = std::to_string(font->Points);
    points.erase(points.find_last_not_of('0') + 1);
    if (points.back() == '.') points.pop_back();
    return "{\"points\": " + points + ", \"bold\": " + (font->Bold ? "true" : "false") + "}";
}

inline std::string_view ClassName(forms::ControlClass controlClass) {
    switch (controlClass) {
        case forms::ControlClass::CommandButton:
            return "CommandButton";
        case forms::ControlClass::TextBox:
            return "TextBox";
        case forms::ControlClass::OptionButton:
            return "OptionButton";
        case forms::ControlClass::Frame:
            return "Frame";
        case forms::ControlClass::Label:
            return "Label";
        case forms::ControlClass::Image:
            return "Image";
    }
    throw std::invalid_argument("a control of no known class");
}

inline std::string JsonBool(bool value) {
    return value ? "true" : "false";
}

// One window and its controls, as lines of JSON.
inline std::vector<std::string> FormJsonLines(const forms::FormDescription& form,
                                              std::span<const std::string_view> steps, bool last) {
    std::vector<std::string> lines;
    const std::string window(form.Name);
    lines.push_back(" {\"name\": " + Json(form.Name) + ",");
    lines.push_back("  \"caption\": " + Json(form.Caption) + ",");
    lines.push_back(
        "  \"client\": " + JsonRect(form.Left, form.Top, form.Width, form.Height, window) + ",");
    lines.push_back("  \"back_color\": " + JsonColor(form.BackColor) + ",");
    lines.push_back("  \"font\": " + JsonFont(form.Font) + ",");
    std::string stepNames;
    for (const std::string_view step : steps)
        stepNames += (stepNames.empty() ? "" : ", ") + Json(step);
    lines.push_back("  \"steps\": [" + stepNames + "],");
    lines.push_back("  \"controls\": [");
    for (std::size_t c = 0; c < form.Controls.size(); ++c) {
        const forms::ControlDescription& control = form.Controls[c];
        const std::string what = window + "." + std::string(control.Name);
        int left = control.Left, top = control.Top;
        if (!control.Container.empty()) {
            const auto container = std::find_if(form.Controls.begin(), form.Controls.end(),
                                                [&](const forms::ControlDescription& candidate) {
                                                    return candidate.Name == control.Container;
                                                });
            if (container == form.Controls.end())
                throw std::invalid_argument(what + ": no container " +
                                            std::string(control.Container));
            left += container->Left;
            top += container->Top;
        }
        lines.push_back("   {\"name\": " + Json(control.Name) +
                        ", \"class\": " + Json(ClassName(control.Class)) +
                        ", \"container\": " + Json(control.Container) + ",");
        lines.push_back(
            "    \"rect\": " + JsonRect(left, top, control.Width, control.Height, what) +
            ", \"caption\": " + Json(control.Caption) + ",");
        lines.push_back("    \"tab_index\": " +
                        (control.TabIndex == forms::NoTabIndex ? std::string("null")
                                                               : std::to_string(control.TabIndex)) +
                        ", \"back_color\": " + JsonColor(control.BackColor) +
                        ", \"fore_color\": " + JsonColor(control.ForeColor) +
                        ", \"font\": " + JsonFont(control.Font) + ",");
        lines.push_back(
            "    \"alignment\": " +
            Json(control.Alignment == forms::TextAlignment::Center ? "center" : "left") +
            ", \"painted_face\": " + JsonBool(control.PaintedFace) +
            ", \"transparent\": " + JsonBool(control.Transparent) +
            ", \"accessible_name\": " + Json(control.AccessibleName) + ", \"option_number\": " +
            std::to_string(control.OptionNumber) + "}" + (c + 1 < form.Controls.size() ? "," : ""));
    }
    lines.push_back(std::string("  ]}") + (last ? "" : ","));
    return lines;
}

}  // namespace quiz::testing_support
