// For comparison with the start-up floors: the empty window of an ordinary Qt
// program, which loads whatever platform theme the desktop session names (the
// GTK 3 theme in GNOME and Xfce). The quiz and its floors do not load one.
#include <QApplication>
#include <QWidget>

int main() {
    static int argc = 1;
    static char name[] = "startup-themed-window";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8("Морвалис"));
    window.setGeometry(262, 195, 539, 378);
    window.setFixedSize(539, 378);
    window.show();
    return application.exec();
}
