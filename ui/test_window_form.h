// A test window bound to its run: each event calls one operation of the run,
// then the window shows what that operation says it changed.
#pragma once

#include <QButtonGroup>
#include <QPlainTextEdit>
#include <array>

#include "core/navigation.h"
#include "core/run.h"
#include "forms/command_button.h"
#include "forms/form.h"
#include "forms/option_button.h"
#include "ui/test_window_layout.h"

namespace quiz::ui {

class TestWindowForm : public forms::Form, public TestWindow {
    Q_OBJECT

public:
    // Builds the window and runs its Load: InitRun with the window's test.
    TestWindowForm(const TestDefinition& definition, Navigation& navigation,
                   forms::StrayInput& strayInput);

    void ShowWindow() override { show(); }
    // Hides the window and gives back the image it was drawn into.
    void HideWindow() override;
    void ResetRun() override;

    const TestRun& Run() const { return run_; }

private:
    // What the pupil does.
    void StepPressed(int position);
    void ResultPressed();
    void OptionChosen(int option);
    void BackToMenuPressed();

    // Writes the fields of the run that changed into their controls.
    void ShowChanges(RunChanges changed);
    void ShowVisibleStep();
    void NameOptions();

    Navigation& navigation_;
    const int testNumber_;
    TestRun run_;
    std::array<QPlainTextEdit*, TestRun::TextCount> textBoxes_;
    std::array<forms::OptionButton*, AnswerCount> optionButtons_;
    std::array<forms::CommandButton*, StepOrderTable::StepCount> stepButtons_;  // in StepOrder
    QButtonGroup questionSteps_;  // the ten question buttons, each by its position
};

}  // namespace quiz::ui
