// A frame with a caption: an etched border around its controls, filled flat in
// its own color (Fusion would shade the inside a little darker).
#pragma once

#include <QGroupBox>

namespace quiz::ui {

class Frame : public QGroupBox {
public:
    Frame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quiz::ui
