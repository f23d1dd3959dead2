// A simulated window layer for driving Navigation without a windowing platform:
// it keeps a log of window loads and each window's visibility and run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/navigation.h"
#include "core/run.h"

namespace quiz {

class FakeWindows : public WindowSystem {
public:
    struct FakeTestWindow : TestWindow {
        FakeTestWindow(FakeWindows& owner, const TestDefinition& definition)
            : Owner(owner), Number(definition.Number) {
            Run.InitRun(definition);  // the window's Load
            Owner.Log.push_back("load " + std::to_string(Number));
        }
        void ShowWindow() override { Visible = true; }
        void HideWindow() override { Visible = false; }
        void ResetRun() override { Run.ResetRun(); }
        FakeWindows& Owner;
        int Number;
        bool Visible = false;
        TestRun Run;
    };

    void ShowMenu() override { MenuVisible = true; }
    void HideMenu() override { MenuVisible = false; }
    std::unique_ptr<TestWindow> CreateTestWindow(const TestDefinition& definition) override {
        return std::make_unique<FakeTestWindow>(*this, definition);
    }
    // Every window disappears with the application.
    void EndApplication() override {
        Ended = true;
        MenuVisible = false;
    }

    bool MenuVisible = false;
    bool Ended = false;
    std::vector<std::string> Log;
};

}  // namespace quiz
