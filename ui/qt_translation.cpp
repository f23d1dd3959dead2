#include "ui/qt_translation.h"

#include <QApplication>
#include <QTranslator>
#include <memory>

namespace quiz::ui {

bool InstallQtTranslation(QApplication& application, const QString& file) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file) || !application.installTranslator(translator.get())) return false;
    translator.release()->setParent(&application);
    return true;
}

}  // namespace quiz::ui
