#include "ui/platform/linux/published_xsettings.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <string>

namespace quiz::ui {

namespace {

// Settings are a few hundred bytes; more than this is not a settings manager's.
constexpr std::uint32_t MostBytes = 64 * 1024;

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> Own(Reply* reply, xcb_generic_error_t* error) {
    std::free(error);
    return Owned<Reply>(reply, &std::free);
}

// The atom of that name, or none when no client has made it (no manager then).
xcb_atom_t ExistingAtom(xcb_connection_t* connection, const std::string& name) {
    xcb_generic_error_t* error = nullptr;
    const auto reply = Own(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()),
            &error),
        error);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The X screen the program is on: the one its display name gives, as Qt
// connects to it (the screen number of DISPLAY, the first when it has none).
int ScreenNumber() {
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) return 0;
    std::free(host);
    return screen;
}

}  // namespace

XSettingsIntegers PublishedXSettings() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return {};

    const xcb_atom_t selection =
        ExistingAtom(connection, "_XSETTINGS_S" + std::to_string(ScreenNumber()));
    const xcb_atom_t settings = ExistingAtom(connection, "_XSETTINGS_SETTINGS");
    if (selection == XCB_ATOM_NONE || settings == XCB_ATOM_NONE) return {};

    xcb_generic_error_t* error = nullptr;
    const auto owner = Own(xcb_get_selection_owner_reply(
                               connection, xcb_get_selection_owner(connection, selection), &error),
                           error);
    if (!owner || owner->owner == XCB_NONE) return {};

    // The manager may end at any moment: a window gone by now is an error
    // in this reply, not one of the connection's events.
    const auto property =
        Own(xcb_get_property_reply(
                connection,
                xcb_get_property(connection, 0, owner->owner, settings, settings, 0, MostBytes / 4),
                &error),
            error);
    if (!property || property->format != 8 || property->type != settings ||
        property->bytes_after != 0)
        return {};
    const auto* bytes = static_cast<const std::uint8_t*>(xcb_get_property_value(property.get()));
    const int length = xcb_get_property_value_length(property.get());
    if (length <= 0) return {};
    return ReadXSettingsIntegers({bytes, static_cast<std::size_t>(length)});
}

forms::DoubleClickLimits DoubleClickOf(const XSettingsIntegers& published) {
    const auto time = published.find("Net/DoubleClickTime");
    const auto distance = published.find("Net/DoubleClickDistance");
    return {time != published.end() && time->second > 0 ? time->second : -1,
            distance != published.end() && distance->second >= 0 ? distance->second : -1};
}

}  // namespace quiz::ui
