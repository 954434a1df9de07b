// File access as the isotope file's look-up uses it: the parent folder of an item, a child of a folder by a
// single name, and reading a whole text file, in a temporary folder of the test's own.
#include "platform/files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

namespace {

// A temporary folder holding "Resources/Abundances.txt", an empty file, a file with a name outside ASCII, an
// empty subfolder and a folder whose name is not valid UTF-8 (Latin-1 bytes) with a file in it.
class FolderItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Resources")));
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Empty folder")));
    Write(QStringLiteral("Resources/Abundances.txt"), QByteArray("H\t1\t1\t1.007825\t0.999885\rC\t6"));
    Write(QStringLiteral("empty.txt"), QByteArray());
    Write(QStringLiteral("Ünïcode é.txt"), QByteArray("µ"));
    ASSERT_TRUE(std::filesystem::create_directory(Bytes(kNotUtf8)));
    std::ofstream(Bytes(kNotUtf8) / "Abundances.txt", std::ios::binary) << "Fe\t26";
  }

  void TearDown() override {
    // The temporary folder's own clean-up goes by text, which cannot name a folder that is not UTF-8.
    std::error_code ignored;
    std::filesystem::remove_all(Bytes(kNotUtf8), ignored);
  }

  void Write(const QString& relative, const QByteArray& bytes) {
    QFile file(Path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  QString Path(const QString& relative = QString()) const {
    return relative.isEmpty() ? dir_.path() : dir_.filePath(relative);
  }
  // A path in the folder by its bytes; an absolute path stays as it is.
  std::filesystem::path Bytes(const std::string& relative) const {
    return std::filesystem::path(dir_.path().toStdString()) / relative;
  }

  platform::FolderItem Folder() const { return platform::FolderItem(Path()); }

  static inline const std::string kNotUtf8 = "J\xf6rg \xff";

  QTemporaryDir dir_;
};

TEST_F(FolderItemTest, ParentOfAFileIsItsFolder) {
  const platform::FolderItem file(Path(QStringLiteral("Resources/Abundances.txt")));
  const auto resources = file.Parent();
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(resources->PathText(), Path(QStringLiteral("Resources")));
  const auto top = resources->Parent();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->PathText(), Path());
}

TEST_F(FolderItemTest, ParentsEndAtTheRoot) {
  std::shared_ptr<platform::FolderItem> item = std::make_shared<platform::FolderItem>(Path());
  int steps = 0;
  while (auto parent = item->Parent()) {
    item = parent;
    ASSERT_LT(++steps, 100) << "no end at " << item->PathText().toStdString();
  }
  EXPECT_EQ(item->PathText(), QStringLiteral("/"));
  EXPECT_EQ(platform::FolderItem(QStringLiteral("/")).Parent(), nullptr);
}

TEST_F(FolderItemTest, ParentOfAFolderWrittenWithATrailingSlashIsTheFolderAbove) {
  const auto parent = platform::FolderItem(Path(QStringLiteral("Resources")) + QStringLiteral("/")).Parent();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->PathText(), Path());
  EXPECT_EQ(platform::FolderItem(QString()).Parent(), nullptr);
}

TEST_F(FolderItemTest, ParentOfAMissingItemIsStillItsFolder) {
  // The look-up goes up from the executable's path, whether or not each step exists.
  const auto parent = platform::FolderItem(Path(QStringLiteral("missing/deeper"))).Parent();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->PathText(), Path(QStringLiteral("missing")));
}

TEST_F(FolderItemTest, ChildFindsExistingFilesAndFolders) {
  const auto resources = Folder().Child(QStringLiteral("Resources"));
  ASSERT_NE(resources, nullptr);
  const auto file = resources->Child(QStringLiteral("Abundances.txt"));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->PathText(), Path(QStringLiteral("Resources/Abundances.txt")));
  EXPECT_NE(Folder().Child(QStringLiteral("Empty folder")), nullptr);
  EXPECT_NE(Folder().Child(QStringLiteral("Ünïcode é.txt")), nullptr);
}

TEST_F(FolderItemTest, ChildOfAMissingNameIsNothing) {
  EXPECT_EQ(Folder().Child(QStringLiteral("resources")), nullptr);  // names are case-sensitive here
  EXPECT_EQ(Folder().Child(QStringLiteral("Abundances.txt")), nullptr);
  EXPECT_EQ(Folder().Child(QStringLiteral("Resources ")), nullptr);
  // A file has no children, and a missing folder has none either.
  const platform::FolderItem file(Path(QStringLiteral("empty.txt")));
  EXPECT_EQ(file.Child(QStringLiteral("x")), nullptr);
  const platform::FolderItem missing(Path(QStringLiteral("missing")));
  EXPECT_EQ(missing.Child(QStringLiteral("Resources")), nullptr);
}

// Names that are not one path component find nothing, even where the path they spell exists.
struct NameCase {
  const char* name;
  QString child;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class FolderItemChildName : public FolderItemTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FolderItemChildName, FindsNothing) {
  // The same spelling from the folder "Resources": "../Resources", "..", "." and the like all exist there.
  const platform::FolderItem resources(Path(QStringLiteral("Resources")));
  EXPECT_EQ(resources.Child(GetParam().child), nullptr);
  EXPECT_EQ(Folder().Child(GetParam().child), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Names, FolderItemChildName, ::testing::Values(
    NameCase{"Empty", QString()},
    NameCase{"Self", QStringLiteral(".")},
    NameCase{"ParentFolder", QStringLiteral("..")},
    NameCase{"UpAndDown", QStringLiteral("../Resources")},
    NameCase{"TwoComponents", QStringLiteral("Resources/Abundances.txt")},
    NameCase{"TrailingSlash", QStringLiteral("Resources/")},
    NameCase{"SelfThenName", QStringLiteral("./Resources")},
    NameCase{"AbsolutePath", QStringLiteral("/tmp")},
    NameCase{"Root", QStringLiteral("/")},
    NameCase{"NulCharacter", QStringLiteral("Resources") + QChar(0)}),
    [](const ::testing::TestParamInfo<NameCase>& row) { return std::string(row.param.name); });

TEST_F(FolderItemTest, ParentAndChildKeepTheBytesOfANameThatIsNotUtf8) {
  // The executable's path goes up to its folders and down to "Resources": every step keeps the bytes.
  const platform::FolderItem file(Bytes(kNotUtf8 + "/Abundances.txt"));
  const auto folder = file.Parent();
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->Path(), Bytes(kNotUtf8));
  const auto again = folder->Child(QStringLiteral("Abundances.txt"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Path(), file.Path());
  EXPECT_EQ(again->ReadAllText(), QStringLiteral("Fe\t26"));
  // Shown as text, the bytes that are no UTF-8 become replacement characters.
  EXPECT_EQ(folder->PathText(), Path(QStringLiteral("J\ufffdrg \ufffd")));
}

// What ReadAllText gives for a path: the whole text, or nothing where there is no file to read.
struct ReadCase {
  const char* name;
  std::string path;   // bytes, in the fixture's folder unless absolute
  std::string bytes;  // written there first, unless the path is one of the fixture's own or absolute
  std::optional<QString> text;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadAllText : public FolderItemTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadAllText, GivesTheWholeTextOrNothing) {
  const ReadCase& c = GetParam();
  const std::filesystem::path path = Bytes(c.path);
  if (!c.bytes.empty()) std::ofstream(path, std::ios::binary) << c.bytes;
  EXPECT_EQ(platform::FolderItem(path).ReadAllText(), c.text);
}

// UTF-16 text as a text editor saves "Unicode": each character's two bytes, low byte first or last.
std::string Utf16(const QString& text, bool littleEndian) {
  std::string bytes;
  for (const QChar c : text) {
    const auto low = static_cast<char>(c.unicode() & 0xFF);
    const auto high = static_cast<char>(c.unicode() >> 8);
    bytes += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

const QString kRecord = QStringLiteral("Fe\t26\t56\t55.93\t0.9175\r\u00b5\U0001F600");
const QString kPlainRecord = QStringLiteral("Fe\t26\t56\t55.93\t0.9175\rC\t6\t12\t12\t98.93");

INSTANTIATE_TEST_SUITE_P(Paths, ReadAllText, ::testing::Values(
    // CR and TAB stay: the isotope reader splits at them.
    ReadCase{"WholeFileAsItIs", "Resources/Abundances.txt", "",
             QStringLiteral("H\t1\t1\t1.007825\t0.999885\rC\t6")},
    ReadCase{"Utf8", "\xc3\x9cn\xc3\xaf" "code \xc3\xa9.txt", "", QStringLiteral("\u00b5")},
    ReadCase{"EmptyFile", "empty.txt", "", QString()},
    ReadCase{"InAFolderWhoseNameIsNotUtf8", "J\xf6rg \xff/Abundances.txt", "", QStringLiteral("Fe\t26")},
    // A byte-order mark names the encoding and is not part of the text.
    ReadCase{"Utf8WithByteOrderMark", "bom8.txt", "\xef\xbb\xbf" + kRecord.toStdString(), kRecord},
    ReadCase{"Utf16LittleEndian", "bom16le.txt", "\xff\xfe" + Utf16(kRecord, true), kRecord},
    ReadCase{"Utf16BigEndian", "bom16be.txt", "\xfe\xff" + Utf16(kRecord, false), kRecord},
    // Only the first mark is the file's: a second one is a character of the text.
    ReadCase{"SecondByteOrderMarkIsText", "twice.txt", "\xff\xfe" + Utf16(QStringLiteral("\ufeffC"), true),
             QStringLiteral("\ufeffC")},
    // Without a mark, UTF-16 shows by a NUL in every character; NULs in any other pattern are no text.
    ReadCase{"Utf16LittleEndianWithoutMark", "nomark16le.txt", Utf16(kPlainRecord, true), kPlainRecord},
    ReadCase{"Utf16BigEndianWithoutMark", "nomark16be.txt", Utf16(kPlainRecord, false), kPlainRecord},
    ReadCase{"Utf16WithoutMarkOfAnOddByteCount", "odd.txt", Utf16(QStringLiteral("C"), true) + "N",
             std::nullopt},
    ReadCase{"NulBesideUtf8", "nul8.txt", "Fe\t26\r" + std::string(1, '\0') + "C\t6", std::nullopt},
    ReadCase{"NulsOutOfStep", "nulmix.txt", std::string("C\0N\0\0O", 6), std::nullopt},
    ReadCase{"NulsOnly", "nuls.txt", std::string(4, '\0'), std::nullopt},
    ReadCase{"MissingFile", "missing.txt", "", std::nullopt},
    ReadCase{"Folder", "Resources", "", std::nullopt},
    ReadCase{"EmptyFolder", "Empty folder", "", std::nullopt},
    ReadCase{"TheFixturesFolder", ".", "", std::nullopt},
    // A file that opens, but whose read the kernel refuses (this process's memory from address 0): nobody
    // can read it, whatever the user's rights.
    ReadCase{"ReadRefusedByTheKernel", "/proc/self/mem", "", std::nullopt}),
    [](const ::testing::TestParamInfo<ReadCase>& row) { return std::string(row.param.name); });

}  // namespace
