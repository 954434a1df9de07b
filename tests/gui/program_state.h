// A fixture for tests that touch the program's process-wide objects: it records the message boxes instead of
// showing them, and before and after each test puts back what a fresh process has (no application object,
// no window, no menu bar, no isotope table, no quit request), so tests do not depend on each other's order.
#pragma once

#include "app/app.h"
#include "isotope_table/isotope.h"
#include "isotope_table/isotope_file.h"
#include "platform/application.h"
#include "platform/runtime.h"
#include "platform/window.h"
#include "species_window/menu_bar.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The name of a row of a table of test cases.
template <typename Case>
std::string RowName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

class ProgramState : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetProgram();
    previousSink_ = platform::SetMessageSink([this](const QString& text) { messages.push_back(text); });
  }

  void TearDown() override {
    ForgetProgram();
    platform::SetMessageSink(previousSink_);
    for (QWidget* widget : QApplication::topLevelWidgets())
      EXPECT_FALSE(widget->isVisible()) << "a window was left open: " << widget->metaObject()->className();
  }

  static void ForgetProgram() {
    startup::SetShutdownTrace(nullptr);
    startup::SetMakeDefaultView(nullptr);
    platform::ReleaseWindowLists();
    MenuBar1::ReleaseImplicitInstance();
    platform::ShutdownRuntime();
    platform::ResetQuitRequest();
    isotope_file::Reset();
    Global_here::ReleaseIsotopeTable();
    // Menu bars that a window replaced are deleted later; let that happen now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::vector<QString> messages;

 private:
  platform::MessageSink previousSink_;
};
