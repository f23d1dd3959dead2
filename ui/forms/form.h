// A window built from its stored description, with what the quiz uses of a
// forms run time: Show and Hide, the Click of a button, the selection of an
// option button, and the Text, Value and Visible of controls found by name.
#pragma once

#include <QButtonGroup>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string_view>

#include "ui/forms/form_description.h"

class QPlainTextEdit;
class QAbstractButton;

namespace quiz::ui {

class Form : public QWidget {
public:
    explicit Form(const FormDescription& description);

    void Show();
    void Hide();

    // The control of that name (its objectName), or nullptr.
    QWidget* Control(std::string_view name) const;

    void SetText(std::string_view textBox, std::string_view text);
    QString Text(std::string_view textBox) const;
    // Writing false to every option button of a frame leaves none selected.
    void SetValue(std::string_view optionButton, bool selected);
    bool Value(std::string_view optionButton) const;
    void SetVisible(std::string_view control, bool visible);

    // Handlers. A button's Click comes from the mouse or the keyboard, only while
    // it is visible; the selection of an option button (numbered from 1 in the
    // order of its group) comes from the pupil, never from SetValue; a close
    // request comes from the window's title bar.
    void OnClick(std::string_view button, std::function<void()> handler);
    void OnOptionChosen(std::function<void(int option)> handler);
    void OnCloseRequest(std::function<void()> handler);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* Build(const ControlDescription& control, QWidget* container);
    QPlainTextEdit* TextBox(std::string_view name) const;
    QAbstractButton* Button(std::string_view name) const;

    QHash<QString, QWidget*> controls_;
    QHash<QString, QButtonGroup*> optionGroups_;  // one exclusive group per container
    QPointer<QWidget> lastShown_;                 // the control SetVisible showed last
    std::function<void(int)> onOptionChosen_;
    std::function<void()> onClose_;
};

}  // namespace quiz::ui
