// The window of test 1 written by hand in plain Qt, without our forms layer:
// the same widgets with the same geometry and colours, written out in pixels
// and RGB, and the fonts the program draws in (ResolvedFont). It is the floor
// that building, showing and writing a real test window is measured against.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

#include "core/catalogue.h"

namespace quiz::bench {

class HandmadeTestWindow : public QWidget {
public:
    HandmadeTestWindow();

    // What the window shows after step k (1 to 10) of a run: the texts of
    // question k, the choice cleared from step 2 on, only the next step visible.
    void ShowStep(const Question& question, int k);
    // What it shows after a reset: one space in every box, nothing chosen, step 1.
    void ShowReset();

    QPushButton* StepButton(int position) const {
        return steps_[static_cast<std::size_t>(position - 1)];
    }

private:
    void SetTexts(const std::array<std::string_view, 5>& texts);
    void ClearOptions();
    void ShowOnlyStep(int position);

    std::array<QPlainTextEdit*, 5> boxes_{};
    std::array<QRadioButton*, AnswerCount> options_{};
    std::array<QPushButton*, StepOrderTable::StepCount> steps_{};  // in step order
    QButtonGroup* optionGroup_ = nullptr;
};

}  // namespace quiz::bench
