// The settings a desktop publishes for every program on an X screen: GNOME,
// Xfce, MATE and Cinnamon keep them in the XSETTINGS format (freedesktop.org's
// XSETTINGS proposal, version 0.5) in the property _XSETTINGS_SETTINGS of the
// window that owns the selection _XSETTINGS_S<screen>.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>

namespace quiz::ui {

// Integer settings by name, e.g. "Net/DoubleClickTime".
using XSettingsIntegers = std::map<std::string, std::int32_t, std::less<>>;

// The integer settings in the contents of an _XSETTINGS_SETTINGS property;
// strings and colours are passed over. Contents that are malformed anywhere
// (an unknown byte order or type, a length that runs past the end, a name
// given twice) give none at all: the manager writes the property whole, so
// no part of a broken one can be trusted.
XSettingsIntegers ReadXSettingsIntegers(std::span<const std::uint8_t> property);

}  // namespace quiz::ui
