#include "ui/test_form.h"

#include <QString>

namespace quiz::ui {

namespace {
constexpr std::array<std::string_view, TestRun::TextCount> TextBoxes{"Text1", "Text2", "Text3",
                                                                     "Text4", "Text5"};
constexpr std::array<std::string_view, AnswerCount> OptionButtons{"Option1", "Option2", "Option3",
                                                                  "Option4"};
}  // namespace

TestForm::TestForm(const TestDefinition& definition, Navigation& navigation)
    : controls_(TestControls(definition.Number)),
      form_(TestFormDescription(definition, controls_)) {
    for (const StepButton& step : StepOrder.Steps) {
        if (step.Position == StepOrderTable::ResultPosition)
            form_.OnClick(step.Button, [this] { resultClicked(); });
        else
            form_.OnClick(step.Button, [this, k = step.Position] { stepClicked(k); });
    }
    const int number = definition.Number;
    form_.OnClick("Command12", [&navigation, number] { navigation.ReturnToMenu(number); });
    form_.OnCloseRequest([&navigation, number] { navigation.ReturnToMenu(number); });
    form_.OnOptionChosen([this](int option) { optionChosen(option); });

    // Load
    run_.InitRun(definition);
    Write(StepVisibility);
    NameOptions();
}

void TestForm::stepClicked(int position) {
    run_.PressStep(position);
    // The first step poses question 1 and leaves the choice made before it.
    Write(position == 1 ? AllTexts | StepVisibility : AllTexts | OptionsCleared | StepVisibility);
}

void TestForm::resultClicked() {
    run_.PressResult();
    Write(QuestionText);
}

void TestForm::optionChosen(int option) {
    run_.ChooseOption(option);
}

void TestForm::ResetRun() {
    run_.ResetRun();
    Write(AllTexts | OptionsCleared | StepVisibility);
}

// A screen reader names each option button by the answer beside it, and by
// that answer box's own name while the box holds no answer.
void TestForm::NameOptions() {
    const TestRun::TextArray& texts = run_.Texts();
    for (std::size_t n = 0; n < OptionButtons.size(); ++n) {
        const QString answer =
            QString::fromUtf8(texts[n + 1].data(), static_cast<qsizetype>(texts[n + 1].size()));
        QWidget* option = form_.Control(OptionButtons[n]);
        option->setAccessibleName(answer.trimmed().isEmpty()
                                      ? form_.Control(TextBoxes[n + 1])->accessibleName()
                                      : answer);
    }
}

void TestForm::Write(unsigned writes) {
    const TestRun::TextArray& texts = run_.Texts();
    if (writes & (AllTexts | QuestionText)) form_.SetText(TextBoxes[0], texts[0]);
    if (writes & AllTexts) {
        for (std::size_t n = 1; n < TextBoxes.size(); ++n) {
            form_.SetText(TextBoxes[n], texts[n]);
        }
        NameOptions();
    }
    if (writes & OptionsCleared)
        for (std::string_view option : OptionButtons) form_.SetValue(option, false);
    if (writes & StepVisibility) {
        // The new step first: when the focused button hides itself, the focus
        // moves on to the step shown next.
        form_.SetVisible(StepOrder.At(run_.VisibleStep()).Button, true);
        for (const StepButton& step : StepOrder.Steps)
            if (step.Position != run_.VisibleStep()) form_.SetVisible(step.Button, false);
    }
}

}  // namespace quiz::ui
