// Loading the isotope text into the table and finding the isotope file beside the program: the messages a
// bad or missing file gives, and the failure status it asks to quit with.
#include "isotope_table/isotope.h"
#include "isotope_table/isotope_file.h"
#include "platform/runtime.h"
#include "platform/text.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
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

// How the reader splits texts into records has its own table (isotope_table_test.cpp); these rows show what
// the load makes of each outcome.
INSTANTIATE_TEST_SUITE_P(Records, LoadIsotopeTextCase, ::testing::Values(
    LoadCase{"WellFormed", "H~1~1~1.007825~0.99985|He~2~4~4.0026~1", -1, {"H", "He"}},
    LoadCase{"LaterBadRecordKeepsTheOnesBefore", "H~1~1~1~1|H~1~2~2~0|He~2~4~4|Li~3~7~7~1", 2, {"H", "H"}},
    // An empty isotope file is no table: it is one blank record, and the load stops at it.
    LoadCase{"EmptyTextIsOneBlankRecord", "", 0, {}}),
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
  const char* executable;  // the path's bytes
  const char* expected;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class ExpectedPathCase : public ::testing::TestWithParam<PathCase> {};

TEST_P(ExpectedPathCase, IsResourcesBesideTheExecutablesFolder) {
  EXPECT_EQ(isotope_file::ExpectedPath(GetParam().executable).native(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Executables, ExpectedPathCase, ::testing::Values(
    PathCase{"Installed", "/opt/vellorin/bin/vellorin", "/opt/vellorin/Resources/Abundances.txt"},
    PathCase{"BuildTree", "/home/user/src/build/bin/vellorin", "/home/user/src/build/Resources/Abundances.txt"},
    PathCase{"DotsAreResolved", "/opt/x/../vellorin/./bin/vellorin", "/opt/vellorin/Resources/Abundances.txt"},
    PathCase{"FolderNamesWithSpaces", "/home/a b/Vellorin 1/bin/vellorin",
             "/home/a b/Vellorin 1/Resources/Abundances.txt"},
    // A Latin-1 "ö": the name's bytes stay as they are.
    PathCase{"FolderNameNotUtf8", "/home/j\xf6rg/bin/vellorin", "/home/j\xf6rg/Resources/Abundances.txt"}),
    RowName<PathCase>);

// ---- Reading the file beside the program ------------------------------------------------------------------

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  ASSERT_TRUE(file.is_open()) << path;
  file << bytes;
  ASSERT_TRUE(file.good()) << path;
}

// An install tree in a temporary folder: <root>/<install>/bin/vellorin, and whatever "Resources" the case lays
// out. The install folder's name is the file system's bytes.
class FileBesideTheProgram : public RecordsMessages {
 protected:
  void SetUp() override {
    RecordsMessages::SetUp();
    ASSERT_TRUE(root_.isValid());
    install_ = std::filesystem::path(root_.path().toStdString()) / InstallFolderName();
    ASSERT_TRUE(std::filesystem::create_directories(install_ / "bin"));
    executable_ = install_ / "bin" / "vellorin";
    WriteBytes(executable_, "#!/bin/sh\n");
  }

  void TearDown() override {
    // The temporary folder's own clean-up goes by text, which cannot name a folder that is not UTF-8.
    std::error_code ignored;
    std::filesystem::remove_all(install_, ignored);
    RecordsMessages::TearDown();
  }

  virtual std::string InstallFolderName() const { return "vellorin"; }

  std::optional<QString> Read() const { return isotope_file::ReadFileBeside(platform::FolderItem(executable_)); }

  QTemporaryDir root_;
  std::filesystem::path install_;
  std::filesystem::path executable_;
};

// The file is found and read in any install folder; its text is what the reader gets.
struct FolderCase {
  const char* name;
  std::string folder;  // the install folder's name, as bytes
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class FileInAnyFolder : public FileBesideTheProgram, public ::testing::WithParamInterface<FolderCase> {
 protected:
  std::string InstallFolderName() const override { return GetParam().folder; }
};

TEST_P(FileInAnyFolder, IsReadWholeAsUtf8) {
  // CR-LF stays as it is (the reader decides what it means), and the text is UTF-8.
  ASSERT_TRUE(std::filesystem::create_directory(install_ / "Resources"));
  const std::string bytes = "H\t1\t1\t1.0078\t0.99\r\nHe\t2\t4\t4.0026\t1\r\xc2\xb5";
  WriteBytes(install_ / "Resources" / "Abundances.txt", bytes);

  const std::optional<QString> text = Read();

  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, QString::fromStdString(bytes));
  EXPECT_EQ(text->right(1), QString(QChar(0xb5)));
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(platform::QuitRequested());
}

TEST_P(FileInAnyFolder, EmptyFileIsTheEmptyText) {
  // Reading succeeds; the reader then stops at the one blank record.
  ASSERT_TRUE(std::filesystem::create_directory(install_ / "Resources"));
  WriteBytes(install_ / "Resources" / "Abundances.txt", "");
  const std::optional<QString> text = Read();
  ASSERT_TRUE(text.has_value());
  EXPECT_TRUE(text->isEmpty());
  EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Installs, FileInAnyFolder, ::testing::Values(
    FolderCase{"Plain", "vellorin"},
    FolderCase{"WithSpaces", "Vellorin 1"},
    FolderCase{"Utf8", "J\xc3\xb6rg"},
    // Latin-1 bytes, as an older system or a copied archive names folders: no text can hold this name.
    FolderCase{"NotUtf8", "J\xf6rg \xff"}),
    RowName<FolderCase>);

// Layouts of the install folder in which the file cannot be read: one message naming the file that was
// looked for, a quit request with exit code 1, and no text.
struct LayoutCase {
  const char* name;
  void (*layOut)(const std::filesystem::path& install);
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class UnreadableLayout : public FileBesideTheProgram, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UnreadableLayout, NamesTheFileAndFails) {
  GetParam().layOut(install_);

  EXPECT_EQ(Read(), std::nullopt);

  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QStringLiteral("The isotope file could not be read:") + platform::EndOfLine() +
                             QString::fromStdString((install_ / "Resources" / "Abundances.txt").native()));
  EXPECT_TRUE(platform::QuitRequested());
  EXPECT_EQ(platform::QuitExitCode(), 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, UnreadableLayout, ::testing::Values(
    LayoutCase{"NoResourcesFolder", [](const std::filesystem::path&) {}},
    LayoutCase{"ResourcesWithoutTheFile",
               [](const std::filesystem::path& install) {
                 std::filesystem::create_directory(install / "Resources");
                 WriteBytes(install / "Resources" / "abundances.txt", "H\t1\t1\t1\t1");  // the name is exact
               }},
    LayoutCase{"FileThatIsAFolder",
               [](const std::filesystem::path& install) {
                 std::filesystem::create_directories(install / "Resources" / "Abundances.txt");
               }},
    LayoutCase{"ResourcesThatIsAFile",
               [](const std::filesystem::path& install) { WriteBytes(install / "Resources", "H\t1\t1\t1\t1"); }},
    // A file that opens but whose read the kernel refuses: this process's memory from address 0.
    LayoutCase{"FileWhoseReadFails",
               [](const std::filesystem::path& install) {
                 std::filesystem::create_directory(install / "Resources");
                 std::filesystem::create_symlink("/proc/self/mem", install / "Resources" / "Abundances.txt");
               }}),
    RowName<LayoutCase>);

}  // namespace
