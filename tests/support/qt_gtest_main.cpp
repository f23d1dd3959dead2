// main() for widget tests: a QApplication prepared as the program prepares it,
// on the platform the build names (Qt's offscreen one on Linux, Windows's own
// on Windows) unless the environment names another.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/application.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QUIZ_TEST_PLATFORM : qgetenv("QT_QPA_PLATFORM"));
    auto application = quiz::ui::StartQt("widget-tests");
    quiz::ui::PrepareApplication(*application);
    return RUN_ALL_TESTS();
}
