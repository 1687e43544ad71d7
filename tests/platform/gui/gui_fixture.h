#pragma once
// Shared set-up of the framework's tests: the virtual clock, recorded modal boxes answered by a
// scripted reply; clicks and keys go through the window system (window_input.h).
#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/application.h"
#include "platform/runtime/clock.h"
#include "tests/platform/gui/window_input.h"

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui::EnsureQtApplication();
        runtime::UseVirtualClock(0);
        Application->ModalBoxResponder = [this](const TModalBox &box) {
            boxes.push_back(box);
            return reply;
        };
    }
    void TearDown() override {
        Application->ModalBoxResponder = nullptr;
        Application->FileDialogResponder = nullptr;
        Application->SetDesktopRect(std::nullopt);
        runtime::UseRealClock();
    }

    std::vector<TModalBox> boxes;
    int reply = IDOK;
};
