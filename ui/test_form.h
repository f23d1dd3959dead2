// A test window bound to its run: each event calls one operation of the run,
// then the window writes what that operation changed.
#pragma once

#include <array>

#include "core/navigation.h"
#include "core/test_run.h"
#include "ui/forms/form.h"
#include "ui/test_form_description.h"

namespace quiz::ui {

class TestForm : public TestWindow {
public:
    // Builds the window and runs its Load: InitRun with the window's test.
    TestForm(const TestDefinition& definition, Navigation& navigation);

    void Show() override { form_.Show(); }
    void Hide() override { form_.Hide(); }
    void ResetRun() override;

    Form& Window() { return form_; }
    const TestRun& Run() const { return run_; }

private:
    // What a window writes after an operation, as flags.
    enum Writes : unsigned {
        AllTexts = 1u << 0,
        QuestionText = 1u << 1,
        OptionsCleared = 1u << 2,
        StepVisibility = 1u << 3,
    };

    void stepClicked(int position);
    void resultClicked();
    void optionChosen(int option);
    void Write(unsigned writes);
    void NameOptions();

    std::array<ControlDescription, TestControlCount> controls_;
    Form form_;
    TestRun run_;
};

}  // namespace quiz::ui
