#include "ui/test_window_form.h"

#include <QBackingStore>

#include "forms/frame.h"
#include "forms/text.h"
#include "ui/platform/desktop.h"

namespace quiz::ui {

TestWindowForm::TestWindowForm(const TestDefinition& definition, Navigation& navigation,
                               forms::StrayInput& strayInput)
    : forms::Form(TestWindowDescription(definition, TestWindowControls(definition.Number)),
                  strayInput),
      navigation_(navigation),
      testNumber_(definition.Number) {
    for (std::size_t n = 0; n < textBoxes_.size(); ++n)
        textBoxes_[n] = &Control<QPlainTextEdit>(test_control::TextBoxes[n]);
    for (std::size_t n = 0; n < optionButtons_.size(); ++n)
        optionButtons_[n] = &Control<forms::OptionButton>(test_control::OptionButtons[n]);
    for (const Step& step : StepOrder.Steps)
        stepButtons_[static_cast<std::size_t>(step.Position - 1)] =
            &Control<forms::CommandButton>(step.ButtonName);

    questionSteps_.setExclusive(false);
    for (int k = 1; k <= QuestionCount; ++k)
        questionSteps_.addButton(stepButtons_[static_cast<std::size_t>(k - 1)], k);
    connect(&questionSteps_, &QButtonGroup::idClicked, this, &TestWindowForm::StepPressed);
    connect(stepButtons_.back(), &QAbstractButton::clicked, this, &TestWindowForm::ResultPressed);
    connect(&Control<forms::Frame>(test_control::AnswerFrame), &forms::Frame::OptionSelected, this,
            &TestWindowForm::OptionChosen);
    connect(&Control<forms::CommandButton>(test_control::BackToMenuButton),
            &QAbstractButton::clicked, this, &TestWindowForm::BackToMenuPressed);
    connect(this, &forms::Form::CloseRequested, this, &TestWindowForm::BackToMenuPressed);

    // Load
    ShowChanges(run_.InitRun(definition));
    NameOptions();
}

// The pressed step button hides itself. When it has the focus, the focus goes
// first to the question box: a screen reader reads the box out whole as the
// focus enters it, with the new question already in it, and the option group
// is one Tab away (Shift+Tab on test1).
void TestWindowForm::StepPressed(int position) {
    if (focusWidget() == stepButtons_[static_cast<std::size_t>(position - 1)])
        textBoxes_[0]->setFocus(Qt::OtherFocusReason);
    ShowChanges(run_.PressStep(position));
}

// The result button keeps the focus; a screen reader hears the result line as
// the button's description, at the press and whenever the focus comes back.
void TestWindowForm::ResultPressed() {
    ShowChanges(run_.PressResult());
    SetAnnouncedDescription(stepButtons_.back(), forms::ToQString(run_.Texts()[0]));
}

void TestWindowForm::OptionChosen(int option) {
    ShowChanges(run_.ChooseOption(option));
}

void TestWindowForm::BackToMenuPressed() {
    navigation_.ReturnToMenu(testNumber_);
}

// A hidden window gives back its image: the backing store a test window is
// drawn into (808 kB, on X shared with the server) would otherwise stay for
// as long as the program runs, for every test ever opened. When the window is
// shown again, Qt finds the store smaller than the window and paints the whole
// window into one of the right size before it reaches the screen.
void TestWindowForm::HideWindow() {
    hide();
    if (QBackingStore* image = backingStore()) image->resize(QSize(0, 0));
}

void TestWindowForm::ResetRun() {
    ShowChanges(run_.ResetRun());
    stepButtons_.back()->setAccessibleDescription({});
}

void TestWindowForm::ShowChanges(RunChanges changed) {
    const TestRun::TextArray& texts = run_.Texts();
    if (changed.QuestionText) textBoxes_[0]->setPlainText(forms::ToQString(texts[0]));
    if (changed.AnswerTexts) {
        for (std::size_t n = 1; n < textBoxes_.size(); ++n)
            textBoxes_[n]->setPlainText(forms::ToQString(texts[n]));
        NameOptions();
    }
    if (changed.ChoiceCleared)
        for (forms::OptionButton* option : optionButtons_) option->SetValue(false);
    if (changed.VisibleStepMoved) ShowVisibleStep();
}

// The pupil sees only the step button to press next (neighbouring ones overlap).
void TestWindowForm::ShowVisibleStep() {
    forms::CommandButton* visible = stepButtons_[static_cast<std::size_t>(run_.VisibleStep() - 1)];
    visible->show();
    for (forms::CommandButton* step : stepButtons_)
        if (step != visible) step->hide();
}

// A screen reader names each option button by the answer beside it, and while
// the box holds no answer by the box's own name and that the slot is empty.
void TestWindowForm::NameOptions() {
    for (std::size_t n = 0; n < optionButtons_.size(); ++n) {
        const QString answer = forms::ToQString(run_.Texts()[n + 1]);
        const QString emptySlot =
            textBoxes_[n + 1]->accessibleName() + forms::ToQString(EmptySlotMark);
        optionButtons_[n]->setAccessibleName(answer.trimmed().isEmpty() ? emptySlot : answer);
    }
}

}  // namespace quiz::ui
