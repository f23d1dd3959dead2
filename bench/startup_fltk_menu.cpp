// Floor of the start-up figures: the main menu drawn with FLTK, a toolkit far
// lighter than Qt. Its window, captions, places and colours are those of the
// menu's own description (ui/menu_layout.cpp over the catalogue), its fonts the
// same sizes in the face the quiz picks by the same rule (FaceAmong), asked of
// fontconfig, which FLTK draws through too.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Window.H>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

#include "core/catalogue.h"
#include "forms/faces.h"
#include "ui/menu_layout.h"

namespace {

#include "assets/menu_picture.xpm"

using quiz::forms::ControlClass;
using quiz::forms::ControlDescription;
using quiz::forms::FontDescription;

// FLTK's Xft fonts: the name's first letter is the style.
constexpr Fl_Font RegularFont = FL_FREE_FONT;
constexpr Fl_Font BoldFont = FL_FREE_FONT + 1;

bool HasFamily(const char* family) {
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool has = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return has;
}

int Pixels(int twips) {
    return twips / quiz::forms::TwipsPerPixel;
}

Fl_Color ColorOf(quiz::forms::StoredColor color) {
    return fl_rgb_color(static_cast<uchar>(quiz::forms::ColorRed(color)),
                        static_cast<uchar>(quiz::forms::ColorGreen(color)),
                        static_cast<uchar>(quiz::forms::ColorBlue(color)));
}

// The menu's controls as FLTK widgets, which the window owns, and the strings
// their labels point into.
class FltkMenu {
public:
    FltkMenu(const quiz::forms::FormDescription& form, const quiz::forms::SubstituteFace& face)
        : face_(face),
          windowFont_(*form.Font),
          title_(form.Caption),
          window_(Pixels(form.Left), Pixels(form.Top), Pixels(form.Width), Pixels(form.Height),
                  title_.c_str()),
          picture_(menu_picture_xpm) {
        window_.color(ColorOf(form.BackColor));
        window_.size_range(window_.w(), window_.h(), window_.w(), window_.h());
        for (const ControlDescription& control : form.Controls) Add(control);
        window_.end();
    }

    void Show() {
        window_.show();
        if (firstButton_ != nullptr) firstButton_->take_focus();
    }

private:
    void Add(const ControlDescription& control) {
        const int x = Pixels(control.Left), y = Pixels(control.Top);
        const int w = Pixels(control.Width), h = Pixels(control.Height);
        Fl_Widget* widget = nullptr;
        switch (control.Class) {
            case ControlClass::Image:
                scaledPicture_.reset(picture_.copy(w, h));
                widget = new Fl_Box(FL_NO_BOX, x, y, w, h, nullptr);
                widget->image(scaledPicture_.get());
                return;
            case ControlClass::Label:
                widget = new Fl_Box(FL_NO_BOX, x, y, w, h, nullptr);
                widget->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP | FL_ALIGN_WRAP |
                              (control.Alignment == quiz::forms::TextAlignment::Left
                                   ? FL_ALIGN_LEFT
                                   : FL_ALIGN_CENTER));
                break;
            case ControlClass::CommandButton:
                widget = new Fl_Button(x, y, w, h, nullptr);
                widget->align(FL_ALIGN_INSIDE | FL_ALIGN_CENTER | FL_ALIGN_WRAP);
                if (control.Name == quiz::ui::menu_control::ExitButton)
                    widget->callback([](Fl_Widget*, void*) { std::exit(0); });
                else if (firstButton_ == nullptr)
                    firstButton_ = widget;
                break;
            default:
                return;  // the menu has no other controls
        }
        if (control.BackColor != quiz::forms::PlatformColor)
            widget->color(ColorOf(control.BackColor));
        if (control.ForeColor != quiz::forms::PlatformColor)
            widget->labelcolor(ColorOf(control.ForeColor));
        const FontDescription& font = control.Font != nullptr ? *control.Font : windowFont_;
        widget->labelfont(font.Bold ? BoldFont : RegularFont);
        widget->labelsize(quiz::forms::PixelSize(font, face_));
        widget->label(captions_.emplace_back(control.Caption).c_str());
    }

    const quiz::forms::SubstituteFace& face_;
    const FontDescription& windowFont_;
    std::string title_;
    Fl_Window window_;
    Fl_Pixmap picture_;
    std::unique_ptr<Fl_Image> scaledPicture_;
    std::deque<std::string> captions_;  // a deque keeps them in place as it grows
    Fl_Widget* firstButton_ = nullptr;
};

}  // namespace

int main() {
    const quiz::forms::SubstituteFace& face = quiz::forms::FaceAmong(HasFamily);
    const std::string family = face.Family;
    const std::string regular = " " + family, bold = "B" + family;
    Fl::set_font(RegularFont, regular.c_str());
    Fl::set_font(BoldFont, bold.c_str());

    const auto controls = quiz::ui::MenuControls(quiz::TestCatalogue());
    FltkMenu menu(quiz::ui::MenuFormDescription(controls), face);
    menu.Show();
    return Fl::run();
}
