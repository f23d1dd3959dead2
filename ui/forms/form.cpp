#include "ui/forms/form.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextOption>
#include <algorithm>
#include <vector>

#include "ui/forms/command_button.h"
#include "ui/forms/fonts.h"
#include "ui/forms/frame.h"

namespace quiz::ui {

namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int Pixels(int twips) {
    return twips / TwipsPerPixel;
}

QRect Geometry(int left, int top, int width, int height) {
    return {Pixels(left), Pixels(top), Pixels(width), Pixels(height)};
}

QColor ToQColor(StoredColour colour) {
    return {ColourRed(colour), ColourGreen(colour), ColourBlue(colour)};
}

// Fills the widget with a stored colour of its own.
void PaintBackground(QWidget* widget, StoredColour colour) {
    if (colour == PlatformColour) return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    widget->setPalette(palette);
    widget->setBackgroundRole(QPalette::Window);  // buttons would fill with their face role
    widget->setAutoFillBackground(true);
}

void SetForeground(QWidget* widget, StoredColour colour) {
    if (colour == PlatformColour) return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ToQColor(colour));
    widget->setPalette(palette);
}

QWidget* MakeCommandButton(const ControlDescription& description, QWidget* container) {
    auto* button = new CommandButton(container);
    button->setText(ToQString(description.Caption));
    if (description.PaintedFace) button->SetFace(ToQColor(description.BackColor));
    return button;
}

// A plain multi-line box: shows its text character for character, never as
// markup, wraps at its width and has no scroll bars.
QWidget* MakeTextBox(const ControlDescription& description, QWidget* container) {
    auto* box = new QPlainTextEdit(container);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTabChangesFocus(true);
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(description.Alignment == TextAlignment::Centre ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->document()->setDefaultTextOption(option);
    return box;
}

QWidget* MakeOptionButton(const ControlDescription& description, QWidget* container) {
    auto* option = new QRadioButton(container);
    PaintBackground(option, description.BackColor);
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
    label->setAlignment(description.Alignment == TextAlignment::Centre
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

QWidget* Make(const ControlDescription& description, QWidget* container) {
    switch (description.Class) {
        case ControlClass::CommandButton:
            return MakeCommandButton(description, container);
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
    auto* form = dynamic_cast<Form*>(object);
    return form ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

}  // namespace

Form::Form(const FormDescription& description) {
    static const bool accessibleForms = (QAccessible::installFactory(FormAccessible), true);
    (void)accessibleForms;
    setObjectName(ToQString(description.Name));
    setWindowTitle(ToQString(description.Caption));
    PaintBackground(this, description.BackColor);
    if (description.Font) setFont(ResolvedFont(*description.Font));
    // A fixed client area at its stored place; the layout never grows.
    setGeometry(Geometry(description.Left, description.Top, description.Width, description.Height));
    setFixedSize(Pixels(description.Width), Pixels(description.Height));

    // Containers come before the controls placed in them in every description.
    for (const ControlDescription& control : description.Controls) {
        QWidget* container = control.Container.empty() ? this : Control(control.Container);
        Build(control, container ? container : this);
    }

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
        QWidget* widget = Control(control->Name);
        if (widget->focusPolicy() == Qt::NoFocus) continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        else
            widget->setFocus(Qt::OtherFocusReason);
        previous = widget;
    }
}

QWidget* Form::Build(const ControlDescription& control, QWidget* container) {
    QWidget* widget = Make(control, container);
    widget->setObjectName(ToQString(control.Name));
    widget->setGeometry(Geometry(control.Left, control.Top, control.Width, control.Height));
    if (control.Font) widget->setFont(ResolvedFont(*control.Font));
    const std::string_view name =
        control.AccessibleName.empty() ? control.Caption : control.AccessibleName;
    if (!name.empty()) widget->setAccessibleName(ToQString(name));
    controls_.insert(widget->objectName(), widget);

    if (auto* option = qobject_cast<QRadioButton*>(widget)) {
        QButtonGroup*& group = optionGroups_[ToQString(control.Container)];
        if (!group) {
            group = new QButtonGroup(this);
            connect(group, &QButtonGroup::idClicked, this, [this](int id) {
                if (onOptionChosen_) onOptionChosen_(id);
            });
        }
        group->addButton(option, static_cast<int>(group->buttons().size()) + 1);
    }
    return widget;
}

void Form::Show() {
    show();
}

void Form::Hide() {
    hide();
}

QWidget* Form::Control(std::string_view name) const {
    return controls_.value(ToQString(name), nullptr);
}

QPlainTextEdit* Form::TextBox(std::string_view name) const {
    return qobject_cast<QPlainTextEdit*>(Control(name));
}

QAbstractButton* Form::Button(std::string_view name) const {
    return qobject_cast<QAbstractButton*>(Control(name));
}

void Form::SetText(std::string_view textBox, std::string_view text) {
    if (QPlainTextEdit* box = TextBox(textBox)) box->setPlainText(ToQString(text));
}

QString Form::Text(std::string_view textBox) const {
    const QPlainTextEdit* box = TextBox(textBox);
    return box ? box->toPlainText() : QString();
}

void Form::SetValue(std::string_view optionButton, bool selected) {
    QAbstractButton* option = Button(optionButton);
    if (!option || option->isChecked() == selected) return;
    // An exclusive group refuses to uncheck its checked button; lift the rule
    // for the write. Programmatic changes emit no click, so no choice is made.
    QButtonGroup* group = option->group();
    if (!selected && group) group->setExclusive(false);
    option->setChecked(selected);
    if (!selected && group) group->setExclusive(true);
}

bool Form::Value(std::string_view optionButton) const {
    const QAbstractButton* option = Button(optionButton);
    return option && option->isChecked();
}

void Form::SetVisible(std::string_view control, bool visible) {
    QWidget* widget = Control(control);
    if (!widget) return;
    if (visible) {
        widget->setVisible(true);
        lastShown_ = widget;
        return;
    }
    // A control hidden while it has the focus hands it to the control shown
    // last, where a pupil working with the keyboard goes on: the next step.
    const bool hadFocus = widget->window()->focusWidget() == widget;
    widget->setVisible(false);
    if (hadFocus && lastShown_ && lastShown_->isVisible() &&
        lastShown_->focusPolicy() != Qt::NoFocus)
        lastShown_->setFocus(Qt::TabFocusReason);
}

void Form::OnClick(std::string_view button, std::function<void()> handler) {
    if (QAbstractButton* target = Button(button))
        connect(target, &QAbstractButton::clicked, this,
                [handler = std::move(handler)] { handler(); });
}

void Form::OnOptionChosen(std::function<void(int)> handler) {
    onOptionChosen_ = std::move(handler);
}

void Form::OnCloseRequest(std::function<void()> handler) {
    onClose_ = std::move(handler);
}

void Form::closeEvent(QCloseEvent* event) {
    // The window decides through its handler what a close means; it never
    // closes by itself.
    event->ignore();
    if (onClose_) onClose_();
}

}  // namespace quiz::ui
