#include "forms/form.h"

#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTextOption>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "forms/accessible_text_box.h"
#include "forms/command_button.h"
#include "forms/fonts.h"
#include "forms/frame.h"
#include "forms/late_accessibility.h"
#include "forms/option_button.h"
#include "forms/screen_place.h"
#include "forms/stray_input.h"

namespace quiz::forms {

namespace {

// What a frame may make of a window of fixed size and the form undoes.
constexpr Qt::WindowStates GrownStates = Qt::WindowMaximized | Qt::WindowFullScreen;

constexpr int Pixels(int twips) {
    return twips / TwipsPerPixel;
}

QRect PixelRect(int left, int top, int width, int height) {
    return {Pixels(left), Pixels(top), Pixels(width), Pixels(height)};
}

QColor ToQColor(StoredColor color) {
    return {ColorRed(color), ColorGreen(color), ColorBlue(color)};
}

// Fills the widget with a stored colour of its own.
void PaintBackground(QWidget* widget, StoredColor color) {
    if (color == PlatformColor) return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    widget->setPalette(palette);
    widget->setBackgroundRole(QPalette::Window);  // buttons would fill with their face role
    widget->setAutoFillBackground(true);
}

void SetForeground(QWidget* widget, StoredColor color) {
    if (color == PlatformColor) return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    widget->setPalette(palette);
}

QWidget* MakeCommandButton(const ControlDescription& description, QWidget* container,
                           StrayInput& strayInput) {
    auto* button = new CommandButton(container, strayInput);
    button->setText(ToQString(description.Caption));
    if (description.PaintedFace) button->SetFace(ToQColor(description.BackColor));
    return button;
}

// A plain multi-line box: shows its text character for character, never as
// markup, wraps at its width and has no scroll bars. Its edge is the classic
// sunken one, two pixels wide, and the text keeps one pixel from it, so that
// four lines of the window's font fit the 65-pixel boxes of a test window.
QWidget* MakeTextBox(const ControlDescription& description, QWidget* container) {
    constexpr int TextMargin = 1;
    auto* box = new QPlainTextEdit(container);
    box->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    box->document()->setDocumentMargin(TextMargin);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTabChangesFocus(true);
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(description.Alignment == TextAlignment::Center ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->document()->setDefaultTextOption(option);
    return box;
}

QWidget* MakeOptionButton(const ControlDescription& description, QWidget* container) {
    auto* option = new OptionButton(container);
    PaintBackground(option, description.BackColor);
    // The options of one frame form its exclusive group.
    if (auto* frame = qobject_cast<Frame*>(container))
        frame->AddOption(option, description.OptionNumber);
    return option;
}

QWidget* MakeFrame(const ControlDescription& description, QWidget* container) {
    auto* frame = new Frame(ToQString(description.Caption), container);
    PaintBackground(frame, description.BackColor);
    SetForeground(frame, description.ForeColor);
    return frame;
}

QWidget* MakeLabel(const ControlDescription& description, QWidget* container) {
    auto* label = new QLabel(ToQString(description.Caption), container);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(description.Alignment == TextAlignment::Center
                            ? Qt::AlignHCenter | Qt::AlignTop
                            : Qt::AlignLeft | Qt::AlignTop);
    if (!description.Transparent) PaintBackground(label, description.BackColor);
    SetForeground(label, description.ForeColor);
    return label;
}

// The picture itself is set by the window that owns the description.
QWidget* MakeImage(const ControlDescription&, QWidget* container) {
    auto* image = new QLabel(container);
    image->setScaledContents(true);
    return image;
}

QWidget* Make(const ControlDescription& description, QWidget* container, StrayInput& strayInput) {
    switch (description.Class) {
        case ControlClass::CommandButton:
            return MakeCommandButton(description, container, strayInput);
        case ControlClass::TextBox:
            return MakeTextBox(description, container);
        case ControlClass::OptionButton:
            return MakeOptionButton(description, container);
        case ControlClass::Frame:
            return MakeFrame(description, container);
        case ControlClass::Label:
            return MakeLabel(description, container);
        case ControlClass::Image:
            return MakeImage(description, container);
    }
    return nullptr;
}

// A screen reader announces a form as a window, named by its caption.
QAccessibleInterface* FormAccessible(const QString&, QObject* object) {
    auto* form = qobject_cast<Form*>(object);
    return form ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

}  // namespace

void InstallAccessibleForms() {
    QAccessible::installFactory(FormAccessible);
    InstallAccessibleTextBoxes();
    TellActiveWindowWhenAccessibilityStarts();
}

Form::Form(const FormDescription& description, StrayInput& strayInput) : strayInput_(strayInput) {
    // The frame offers what a window of fixed size can do: a title with its
    // menu, minimise and close; no maximise box, and no edges to resize by.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setObjectName(ToQString(description.Name));
    setWindowTitle(ToQString(description.Caption));
    PaintBackground(this, description.BackColor);
    if (description.Font) setFont(ResolvedFont(*description.Font));
    // A fixed client area at its stored place; the layout never grows.
    setGeometry(
        PixelRect(description.Left, description.Top, description.Width, description.Height));
    setFixedSize(Pixels(description.Width), Pixels(description.Height));

    // Containers come before the controls placed in them in every description.
    for (const ControlDescription& control : description.Controls)
        Build(control, control.Container.empty() ? this : &Control<QWidget>(control.Container));

    // Focus moves along the tab order; the first control in it that can take
    // the focus has it when the window is first shown.
    std::vector<const ControlDescription*> order;
    for (const ControlDescription& control : description.Controls)
        if (control.TabIndex != NoTabIndex) order.push_back(&control);
    std::sort(order.begin(), order.end(),
              [](const ControlDescription* a, const ControlDescription* b) {
                  return a->TabIndex < b->TabIndex;
              });
    QWidget* previous = nullptr;
    for (const ControlDescription* control : order) {
        QWidget* widget = &Control<QWidget>(control->Name);
        if (widget->focusPolicy() == Qt::NoFocus) continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        else
            widget->setFocus(Qt::OtherFocusReason);
        previous = widget;
    }
}

void Form::Build(const ControlDescription& control, QWidget* container) {
    QWidget* widget = Make(control, container, strayInput_);
    widget->setObjectName(ToQString(control.Name));
    widget->setGeometry(PixelRect(control.Left, control.Top, control.Width, control.Height));
    if (control.Font) widget->setFont(ResolvedFont(*control.Font));
    const std::string_view name =
        control.AccessibleName.empty() ? control.Caption : control.AccessibleName;
    if (!name.empty()) widget->setAccessibleName(ToQString(name));
}

void Form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !(windowState() & GrownStates)) return;
    // Back once Qt has done with the frame's change, not from inside it. On Wayland
    // Qt reports the compositor's maximised or full-screen state while it answers
    // the configure that brings it, after the acknowledgement and before the
    // surface at the new size is committed; weston weighs a request to leave the
    // state, made in between, against the state last committed, finds nothing to
    // change and never answers it, and the window stays at the screen's size.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (windowState() & GrownStates) setWindowState(windowState() & ~GrownStates);
        },
        Qt::QueuedConnection);
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Installing again keeps one filter; the window-system window exists by now.
    if (QWindow* shown = windowHandle()) shown->installEventFilter(&strayInput_);
    if (const QScreen* shownOn = screen()) {
        const QRect client = geometry(), frame = frameGeometry();
        const QMargins border(client.left() - frame.left(), client.top() - frame.top(),
                              frame.right() - client.right(), frame.bottom() - client.bottom());
        const QPoint place = PlaceOnScreen(client, border, shownOn->availableGeometry());
        if (place != client.topLeft()) move(place + (pos() - client.topLeft()));
    }
    activateWindow();
}

void Form::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit CloseRequested();
}

namespace {
// Whether the focus may stop on a control when Tab or Shift+Tab walk the
// window. An option button counts whatever Qt made of its focus policy: Qt
// takes Tab focus away from the options of a group but the last focused.
bool TakesTabFocus(const QWidget& control, const QWidget& window) {
    const bool tabStop =
        qobject_cast<const OptionButton*>(&control) || (control.focusPolicy() & Qt::TabFocus);
    return tabStop && !control.focusProxy() && control.isEnabled() && control.isVisibleTo(&window);
}

QButtonGroup* GroupOf(const QWidget* control) {
    auto* option = qobject_cast<const OptionButton*>(control);
    return option ? option->group() : nullptr;
}
}  // namespace

// The next stop along the tab order from a control, or nullptr when there is
// none. The options of a group are one stop.
QWidget* Form::TabStopAfter(QWidget* from, bool next) {
    QButtonGroup* leaving = GroupOf(from);
    QWidget* start = from ? from : this;
    for (QWidget* w = next ? start->nextInFocusChain() : start->previousInFocusChain();
         w && w != start; w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w == this || w->window() != this || !TakesTabFocus(*w, *this)) continue;
        QButtonGroup* entering = GroupOf(w);
        if (!entering) return w;
        if (entering == leaving) continue;
        QAbstractButton* chosen = entering->checkedButton();
        return chosen ? chosen : w;
    }
    return nullptr;
}

bool Form::focusNextPrevChild(bool next) {
    QWidget* stop = TabStopAfter(focusWidget(), next);
    if (!stop) return false;
    stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace quiz::forms
