// Loading the isotope text into the table and finding the isotope file beside the program: the messages a
// bad or missing file gives, and the failure status it asks to quit with.
#include "isotope_table/isotope.h"
#include "isotope_table/isotope_file.h"
#include "platform/runtime.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

template <typename Case>
std::string RowName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// Records the message boxes and the quit request of one test, and puts both back afterwards.
class RecordsMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetQuitRequest();
    previous_ = platform::SetMessageSink([this](const QString& text) { messages.push_back(text); });
  }
  void TearDown() override {
    platform::SetMessageSink(previous_);
    platform::ResetQuitRequest();
  }

  std::vector<QString> messages;

 private:
  platform::MessageSink previous_;
};

QString BadLineMessage(int index) {
  return QStringLiteral("wrong field lengths in isotope file") + platform::EndOfLine() + QStringLiteral("n=") +
         QString::number(index);
}

// ---- LoadIsotopeText ------------------------------------------------------------------------------------

struct LoadCase {
  const char* name;
  const char* text;        // "|" stands for CR, "~" for TAB
  int badLine;             // index named by the message; -1 when the text loads
  std::vector<const char*> names;  // Name of every record in the table afterwards
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

QString Expand(const char* text) {
  QString expanded = QString::fromUtf8(text);
  expanded.replace(QLatin1Char('|'), QChar(13));
  expanded.replace(QLatin1Char('~'), QChar(9));
  return expanded;
}

class LoadIsotopeTextCase : public RecordsMessages, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadIsotopeTextCase, LoadsOrStopsAtTheFirstBadRecordWithAFailureStatus) {
  const LoadCase& c = GetParam();
  IsotopeTable table;

  const bool loaded = LoadIsotopeText(Expand(c.text), table);

  std::vector<std::string> names;
  for (const auto& record : table) names.push_back(record->Name.toStdString());
  EXPECT_EQ(names, std::vector<std::string>(c.names.begin(), c.names.end()));
  if (c.badLine < 0) {
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(platform::QuitRequested());
  } else {
    EXPECT_FALSE(loaded);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], BadLineMessage(c.badLine));
    EXPECT_TRUE(platform::QuitRequested());
    EXPECT_EQ(platform::QuitExitCode(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Records, LoadIsotopeTextCase, ::testing::Values(
    LoadCase{"WellFormed", "H~1~1~1.007825~0.99985|He~2~4~4.0026~1", -1, {"H", "He"}},
    // A CR that ends the text closes the last record; it does not open an empty one.
    LoadCase{"TrailingCrOpensNoEmptyRecord", "H~1~1~1.007825~0.99985|He~2~4~4.0026~1|", -1, {"H", "He"}},
    LoadCase{"EmptyTextLoadsNothing", "", -1, {}},
    LoadCase{"FirstRecordWithFourFields", "H~1~1~1.007825|He~2~4~4.0026~1", 0, {}},
    LoadCase{"FirstRecordWithSixFields", "H~1~1~1.007825~0.99985~x|He~2~4~4.0026~1", 0, {}},
    LoadCase{"LaterBadRecordKeepsTheOnesBefore", "H~1~1~1~1|H~1~2~2~0|He~2~4~4|Li~3~7~7~1", 2, {"H", "H"}},
    LoadCase{"BlankRecordInTheMiddle", "H~1~1~1~1||He~2~4~4~1", 1, {"H"}},
    // Only the last CR is forgiven: two at the end leave a blank record before it.
    LoadCase{"TwoTrailingCrs", "H~1~1~1~1||", 1, {"H"}},
    // A lone CR closes one blank record.
    LoadCase{"LoneCr", "|", 0, {}},
    // With LF line ends the whole text is one record of too many fields.
    LoadCase{"LfLineEnds", "H~1~1~1~1\nHe~2~4~4~1\n", 0, {}}),
    RowName<LoadCase>);

TEST_F(RecordsMessages, LoadMarksMainIsotopesOnlyWhenTheWholeTextLoaded) {
  // State: two isotopes of one element, the more abundant one first.
  IsotopeTable good;
  IsotopeTable bad;
  // Action: load them alone, and once more followed by a bad record.
  ASSERT_TRUE(LoadIsotopeText(Expand("C~6~12~12~0.989|C~6~13~13.003355~0.011"), good));
  ASSERT_FALSE(LoadIsotopeText(Expand("C~6~12~12~0.989|C~6~13~13.003355~0.011|N"), bad));
  // Expected: the full load marks 12C main; the stopped load marks nothing.
  ASSERT_EQ(good.size(), 2u);
  EXPECT_TRUE(good[0]->Main);
  EXPECT_FALSE(good[1]->Main);
  ASSERT_EQ(bad.size(), 2u);
  EXPECT_FALSE(bad[0]->Main);
  EXPECT_FALSE(bad[1]->Main);
}

// ---- Where the file is looked for -------------------------------------------------------------------------

struct PathCase {
  const char* name;
  const char* executable;
  const char* expected;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class ExpectedPathCase : public ::testing::TestWithParam<PathCase> {};

TEST_P(ExpectedPathCase, IsResourcesBesideTheExecutablesFolder) {
  EXPECT_EQ(isotope_file::ExpectedPath(QString::fromUtf8(GetParam().executable)).toStdString(),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Executables, ExpectedPathCase, ::testing::Values(
    PathCase{"Installed", "/opt/vellorin/bin/vellorin", "/opt/vellorin/Resources/Abundances.txt"},
    PathCase{"BuildTree", "/work/build/bin/vellorin", "/work/build/Resources/Abundances.txt"},
    PathCase{"DotsAreResolved", "/opt/x/../vellorin/./bin/vellorin", "/opt/vellorin/Resources/Abundances.txt"},
    PathCase{"FolderNamesWithSpaces", "/home/a b/Vellorin 1/bin/vellorin",
             "/home/a b/Vellorin 1/Resources/Abundances.txt"}),
    RowName<PathCase>);

// ---- Reading the file beside the program ------------------------------------------------------------------

// An install tree in a temporary folder: <root>/bin/vellorin, and whatever "Resources" the case lays out.
class FileBesideTheProgram : public RecordsMessages {
 protected:
  void SetUp() override {
    RecordsMessages::SetUp();
    ASSERT_TRUE(root_.isValid());
    ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("bin")));
    executable_ = root_.filePath(QStringLiteral("bin/vellorin"));
    WriteFile(executable_, QByteArray("#!/bin/sh\n"));
  }

  static void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  QString Path(const char* relative) const { return root_.filePath(QString::fromUtf8(relative)); }
  QString Expected() const { return isotope_file::ExpectedPath(executable_); }

  void ExpectCannotRead(const QString& text) {
    EXPECT_TRUE(text.isEmpty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              QStringLiteral("The isotope file could not be read:") + platform::EndOfLine() + Expected());
    EXPECT_TRUE(platform::QuitRequested());
    EXPECT_EQ(platform::QuitExitCode(), 1);
  }

  QTemporaryDir root_;
  QString executable_;
};

TEST_F(FileBesideTheProgram, ReadsTheBytesAsTheyAreDecodedAsUtf8) {
  // CR-LF stays as it is (the reader decides what it means), and the text is UTF-8.
  const QByteArray bytes("H\t1\t1\t1.0078\t0.99\r\nHe\t2\t4\t4.0026\t1\r\xc2\xb5");
  ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("Resources")));
  WriteFile(Path("Resources/Abundances.txt"), bytes);

  const QString text = isotope_file::ReadFileBeside(executable_);

  EXPECT_EQ(text, QString::fromUtf8(bytes));
  EXPECT_EQ(text.right(1), QString(QChar(0xb5)));
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(platform::QuitRequested());
}

TEST_F(FileBesideTheProgram, NoResourcesFolderNamesTheFileAndFails) {
  ExpectCannotRead(isotope_file::ReadFileBeside(executable_));
}

TEST_F(FileBesideTheProgram, ResourcesWithoutTheFileNamesTheFileAndFails) {
  ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("Resources")));
  WriteFile(Path("Resources/abundances.txt"), QByteArray("H\t1\t1\t1\t1"));  // the name is exact
  ExpectCannotRead(isotope_file::ReadFileBeside(executable_));
}

TEST_F(FileBesideTheProgram, FileThatIsAFolderNamesTheFileAndFails) {
  ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("Resources/Abundances.txt")));
  ExpectCannotRead(isotope_file::ReadFileBeside(executable_));
}

TEST_F(FileBesideTheProgram, ResourcesThatIsAFileNamesTheFileAndFails) {
  WriteFile(Path("Resources"), QByteArray("H\t1\t1\t1\t1"));
  ExpectCannotRead(isotope_file::ReadFileBeside(executable_));
}

}  // namespace
