#include "bench/handmade_test_window.h"

#include <QTextOption>

#include "forms/fonts.h"
#include "forms/text.h"
#include "ui/design_look.h"

namespace quiz::bench {

namespace {

const QColor Teal(0, 128, 128);
const QColor ButtonFace(192, 255, 255);
const QColor FrameCaption(192, 255, 255);

// The design's fonts in the face the program draws them in.
QFont BoxFont() {
    return quiz::forms::ResolvedFont(quiz::ui::BoxFont);
}

QFont ButtonFont() {
    return quiz::forms::ResolvedFont(quiz::ui::ButtonFont);
}

void Fill(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
}

void Foreground(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QPlainTextEdit* Box(QWidget* parent, QRect geometry, Qt::Alignment alignment) {
    auto* box = new QPlainTextEdit(parent);
    box->setGeometry(geometry);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTabChangesFocus(true);
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->document()->setDefaultTextOption(option);
    return box;
}

QPushButton* Button(QWidget* parent, const char* caption, QRect geometry) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setGeometry(geometry);
    button->setFont(ButtonFont());
    button->setAutoDefault(false);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, ButtonFace);
    button->setPalette(palette);
    return button;
}

}  // namespace

// Geometry in pixels: the twips of the design divided by 15.
HandmadeTestWindow::HandmadeTestWindow() {
    setWindowTitle(quiz::forms::ToQString(TestCatalogue()[0].WindowCaption));
    Fill(this, Teal);
    setGeometry(262, 203, 546, 378);
    setFixedSize(546, 378);

    boxes_[0] = Box(this, {8, 16, 529, 65}, Qt::AlignHCenter);
    boxes_[0]->setFont(BoxFont());

    auto* label = new QLabel(QString::fromUtf8("Выберите правильный вариат ответа"), this);
    label->setGeometry(80, 96, 393, 17);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(BoxFont());
    Foreground(label, Qt::white);

    auto* frame = new QGroupBox(QString::fromUtf8("Варианты ответов"), this);
    frame->setGeometry(8, 120, 529, 161);
    Fill(frame, Teal);
    Foreground(frame, FrameCaption);

    optionGroup_ = new QButtonGroup(this);
    const std::array<QRect, AnswerCount> optionPlaces{
        {{24, 32, 17, 25}, {24, 96, 17, 33}, {288, 24, 17, 41}, {288, 96, 17, 33}}};
    for (std::size_t n = 0; n < options_.size(); ++n) {
        options_[n] = new QRadioButton(frame);
        options_[n]->setGeometry(optionPlaces[n]);
        Fill(options_[n], Teal);
        optionGroup_->addButton(options_[n], static_cast<int>(n) + 1);
    }
    const std::array<QRect, AnswerCount> answerPlaces{
        {{56, 16, 209, 65}, {56, 88, 209, 65}, {320, 16, 193, 65}, {320, 88, 193, 65}}};
    for (std::size_t n = 0; n < answerPlaces.size(); ++n)
        boxes_[n + 1] = Box(frame, answerPlaces[n], Qt::AlignLeft);

    for (const quiz::Step& step : StepOrder.Steps) {
        const std::size_t at = static_cast<std::size_t>(step.Position - 1);
        const QRect place = step.Position == StepOrderTable::ResultPosition
                                ? QRect(320, 336, 193, 17)
                                : QRect(8 + 48 * static_cast<int>(at), 288, 97, 25);
        steps_[at] = Button(this, std::string(step.Caption).c_str(), place);
    }
    QPushButton* back = Button(this, "В главное меню", {32, 336, 193, 17});

    // Tab order of test 1: the back button first, then the steps from the last.
    back->setFocus(Qt::OtherFocusReason);
    QWidget* previous = back;
    const std::array<int, 11> stepTabs{10, 9, 8, 7, 6, 5, 11, 4, 3, 2, 1};  // Command11 … Command1
    for (int position : stepTabs) {
        QWidget::setTabOrder(previous, StepButton(position));
        previous = StepButton(position);
    }
    for (QWidget* next : {static_cast<QWidget*>(boxes_[4]), static_cast<QWidget*>(boxes_[3]),
                          static_cast<QWidget*>(boxes_[2]), static_cast<QWidget*>(boxes_[1]),
                          static_cast<QWidget*>(options_[3]), static_cast<QWidget*>(options_[2]),
                          static_cast<QWidget*>(options_[1]), static_cast<QWidget*>(options_[0]),
                          static_cast<QWidget*>(boxes_[0])}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }

    // Load: only the first step is visible.
    ShowOnlyStep(1);
}

void HandmadeTestWindow::ShowStep(const Question& question, int k) {
    SetTexts({question.Prompt, question.Answers[0], question.Answers[1], question.Answers[2],
              question.Answers[3]});
    if (k >= 2) ClearOptions();
    ShowOnlyStep(k + 1);
}

void HandmadeTestWindow::ShowReset() {
    SetTexts({BlankText, BlankText, BlankText, BlankText, BlankText});
    ClearOptions();
    ShowOnlyStep(1);
}

void HandmadeTestWindow::SetTexts(const std::array<std::string_view, 5>& texts) {
    for (std::size_t n = 0; n < boxes_.size(); ++n)
        boxes_[n]->setPlainText(quiz::forms::ToQString(texts[n]));
}

void HandmadeTestWindow::ClearOptions() {
    optionGroup_->setExclusive(false);
    for (QRadioButton* option : options_) option->setChecked(false);
    optionGroup_->setExclusive(true);
}

void HandmadeTestWindow::ShowOnlyStep(int position) {
    for (std::size_t n = 0; n < steps_.size(); ++n)
        steps_[n]->setVisible(static_cast<int>(n) + 1 == position);
}

}  // namespace quiz::bench
