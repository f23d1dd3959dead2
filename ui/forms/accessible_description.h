// The description a screen reader gives of a control beside its name, told to
// the screen reader at once when it changes.
#pragma once

#include <QString>

class QWidget;

namespace quiz::ui {

// Sets the control's accessible description. A screen reader that has the
// focus on the control reads the new description out as it changes.
void SetAnnouncedDescription(QWidget* control, const QString& description);

}  // namespace quiz::ui
