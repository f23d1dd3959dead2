// What a screen reader is told when Qt's accessibility comes up after the menu
// was activated, as the AT-SPI bridge does on a busy machine: the menu's
// activation and the focus in it, as at any window's activation, once.
//
// An accessibility bridge of the test's own records what Qt hands to bridges.
// Qt makes accessibility active by QAccessible::setActive, as its AT-SPI bridge
// does once it is connected; the offscreen platform has no bridge of its own.
#define QT_STATICPLUGIN  // the recording bridge is built into the test
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>
#include <QApplication>
#include <QtPlugin>
#include <algorithm>
#include <vector>

#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {

struct Told {
    QAccessible::Event Type;
    QObject* Object;
    QAccessible::State Changed;  // of a state change
    bool Active;                 // whether the object was active as it was told
};

std::vector<Told>& Record() {
    static std::vector<Told> told;
    return told;
}

class RecordingBridge : public QAccessibleBridge {
public:
    void setRootObject(QAccessibleInterface*) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override {
        Told told{event->type(), event->object(), {}, false};
        if (event->type() == QAccessible::StateChanged)
            told.Changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        if (QAccessibleInterface* node = event->accessibleInterface())
            told.Active = node->state().active;
        Record().push_back(told);
    }
};

class RecordingBridgePlugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "recording_bridge.json")

public:
    // Qt keeps the bridges it is given in a list of its own for as long as the
    // process runs and does not delete them before it ends; the pointer kept here
    // holds the one bridge reachable until then, so a leak check does not take it
    // for lost.
    QAccessibleBridge* create(const QString&) override {
        static RecordingBridge* bridge = nullptr;
        bridge = new RecordingBridge;
        return bridge;
    }
};

}  // namespace quiz::ui::testing

Q_IMPORT_PLUGIN(RecordingBridgePlugin)

namespace quiz::ui::testing {
namespace {

// The activations told: state changes of the active state.
std::vector<Told> Activations() {
    std::vector<Told> found;
    for (const Told& told : Record())
        if (told.Type == QAccessible::StateChanged && told.Changed.active) found.push_back(told);
    return found;
}

class LateAccessibility : public ::testing::Test {
protected:
    // Accessibility off again for the tests after, as with no screen reader.
    ~LateAccessibility() override { QAccessible::setActive(false); }

    static void Start() {
        QAccessible::setActive(true);
        Settle();
    }
};

TEST_F(LateAccessibility, TellsTheActiveMenuThenTheFocusInIt) {
    QuizFixture program;
    forms::Form& menu = program.ActiveMenu();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    ASSERT_EQ(focused->window(), &menu);
    Record().clear();
    Start();
    const std::vector<Told>& told = Record();
    ASSERT_EQ(Activations().size(), 1U) << "the menu's activation told once";
    const Told activation = Activations()[0];
    EXPECT_EQ(activation.Object, &menu);
    EXPECT_TRUE(activation.Active) << "told as active";
    EXPECT_EQ(AccessibleRole(menu), QAccessible::Window)
        << "the bridge tells a window's activation";
    const auto after = std::find_if(told.begin(), told.end(), [](const Told& t) {
        return t.Type == QAccessible::StateChanged && t.Changed.active;
    });
    const auto focus = std::find_if(after, told.end(), [&](const Told& t) {
        return t.Type == QAccessible::Focus && t.Object == focused;
    });
    EXPECT_NE(focus, told.end()) << "the focus on " << focused->objectName().toStdString()
                                 << " told after the activation";
}

// Qt 6.8 reports the start a second time when the bus's address arrives.
TEST_F(LateAccessibility, TellsTheMenuOnceWhenTheStartIsReportedAgain) {
    QuizFixture program;
    program.ActiveMenu();
    Start();
    Record().clear();
    Start();
    EXPECT_TRUE(Record().empty());
}

}  // namespace
}  // namespace quiz::ui::testing

#include "late_accessibility_test.moc"
