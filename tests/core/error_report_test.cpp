// The report of an error that nothing of the program handled: one message box, in the user's words, that
// names what went wrong and never the program's own type names.
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct ReportCase {
  const char* name;
  std::function<void()> raise;
  const char* shown;  // the whole message
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class ErrorReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ErrorReport, NamesWhatWentWrongInPlainWords) {
  std::vector<QString> messages;
  const platform::MessageSink previous =
      platform::SetMessageSink([&messages](const QString& text) { messages.push_back(text); });
  try {
    GetParam().raise();
  } catch (...) {
    platform::ReportUnhandledException(std::current_exception());
  }
  platform::SetMessageSink(previous);

  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].toStdString(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Errors, ErrorReport, ::testing::Values(
    ReportCase{"MissingObject", [] { throw platform::MissingObjectError("the isotope table does not exist"); },
               "The program met an error it could not handle:\n"
               "Something the program needs is missing: the isotope table does not exist"},
    ReportCase{"StandardError", [] { throw std::runtime_error("the window could not be made"); },
               "The program met an error it could not handle:\nthe window could not be made"},
    ReportCase{"NoStandardError", [] { throw 42; },
               "The program met an error it could not handle:\nno description of the error is available"}),
    [](const ::testing::TestParamInfo<ReportCase>& row) { return std::string(row.param.name); });

}  // namespace
