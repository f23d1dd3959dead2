#include "ui/topic_test_form.h"

#include "ui/forms/text.h"

namespace quiz::ui {

TestForm::TestForm(const TestDefinition& definition, Navigation& navigation)
    : controls_(TestControls(definition.Number)),
      form_(TestFormDescription(definition, controls_)) {
    for (std::size_t n = 0; n < textBoxes_.size(); ++n)
        textBoxes_[n] = &form_.Control<QPlainTextEdit>(test_control::TextBoxes[n]);
    for (std::size_t n = 0; n < optionButtons_.size(); ++n)
        optionButtons_[n] = &form_.Control<QRadioButton>(test_control::OptionButtons[n]);
    for (const StepButton& step : StepOrder.Steps) {
        CommandButton* button = &form_.Control<CommandButton>(step.Button);
        stepButtons_[static_cast<std::size_t>(step.Position - 1)] = button;
        if (step.Position == StepOrderTable::ResultPosition)
            QObject::connect(button, &QAbstractButton::clicked, &form_,
                             [this] { ResultPressed(); });
        else
            QObject::connect(button, &QAbstractButton::clicked, &form_,
                             [this, k = step.Position] { StepPressed(k); });
    }
    const int number = definition.Number;
    QObject::connect(&form_.Control<CommandButton>(test_control::BackToMenuButton),
                     &QAbstractButton::clicked, &form_,
                     [&navigation, number] { navigation.ReturnToMenu(number); });
    form_.OnCloseRequest([&navigation, number] { navigation.ReturnToMenu(number); });
    form_.OnOptionChosen([this](int option) { OptionChosen(option); });

    // Load
    ShowChanges(run_.InitRun(definition));
    NameOptions();
}

void TestForm::StepPressed(int position) {
    ShowChanges(run_.PressStep(position));
}

void TestForm::ResultPressed() {
    ShowChanges(run_.PressResult());
}

void TestForm::OptionChosen(int option) {
    ShowChanges(run_.ChooseOption(option));
}

void TestForm::ResetRun() {
    ShowChanges(run_.ResetRun());
}

void TestForm::ShowChanges(RunChanges changed) {
    const TestRun::TextArray& texts = run_.Texts();
    if (changed.QuestionText) textBoxes_[0]->setPlainText(ToQString(texts[0]));
    if (changed.AnswerTexts) {
        for (std::size_t n = 1; n < textBoxes_.size(); ++n)
            textBoxes_[n]->setPlainText(ToQString(texts[n]));
        NameOptions();
    }
    if (changed.ChoiceCleared)
        for (QRadioButton* option : optionButtons_) SetValue(*option, false);
    if (changed.VisibleStep) ShowVisibleStep();
}

// Exactly the step button at VisibleStep is visible. The new one is shown
// before the others hide, and when the pressed button hides itself with the
// focus, the focus goes on to the new one: a pupil on the keyboard presses on.
void TestForm::ShowVisibleStep() {
    CommandButton* visible = stepButtons_[static_cast<std::size_t>(run_.VisibleStep() - 1)];
    visible->show();
    const QWidget* focused = form_.focusWidget();
    for (CommandButton* step : stepButtons_) {
        if (step == visible) continue;
        step->hide();
        if (step == focused) visible->setFocus(Qt::TabFocusReason);
    }
}

// A screen reader names each option button by the answer beside it, and by
// that answer box's own name while the box holds no answer.
void TestForm::NameOptions() {
    for (std::size_t n = 0; n < optionButtons_.size(); ++n) {
        const QString answer = ToQString(run_.Texts()[n + 1]);
        optionButtons_[n]->setAccessibleName(
            answer.trimmed().isEmpty() ? textBoxes_[n + 1]->accessibleName() : answer);
    }
}

}  // namespace quiz::ui
