// File access as the isotope file's look-up uses it: the parent folder of an item, a child of a folder by a
// single name, and reading a whole text file, in a temporary folder of the test's own.
#include "platform/files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

// A temporary folder holding "Resources/Abundances.txt", an empty file, a file with a name outside ASCII and
// an empty subfolder.
class FolderItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Resources")));
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Empty folder")));
    Write(QStringLiteral("Resources/Abundances.txt"), QByteArray("H\t1\t1\t1.007825\t0.999885\rC\t6"));
    Write(QStringLiteral("empty.txt"), QByteArray());
    Write(QStringLiteral("Ünïcode é.txt"), QByteArray("µ"));
  }

  void Write(const QString& relative, const QByteArray& bytes) {
    QFile file(Path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  QString Path(const QString& relative = QString()) const {
    return relative.isEmpty() ? dir_.path() : dir_.filePath(relative);
  }

  platform::FolderItem Folder() const { return platform::FolderItem(Path()); }

  QTemporaryDir dir_;
};

TEST_F(FolderItemTest, ParentOfAFileIsItsFolder) {
  const platform::FolderItem file(Path(QStringLiteral("Resources/Abundances.txt")));
  const auto resources = file.Parent();
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(resources->NativePath(), Path(QStringLiteral("Resources")));
  const auto top = resources->Parent();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->NativePath(), Path());
}

TEST_F(FolderItemTest, ParentsEndAtTheRoot) {
  std::shared_ptr<platform::FolderItem> item = std::make_shared<platform::FolderItem>(Path());
  int steps = 0;
  while (auto parent = item->Parent()) {
    item = parent;
    ASSERT_LT(++steps, 100) << "no end at " << item->NativePath().toStdString();
  }
  EXPECT_EQ(item->NativePath(), QStringLiteral("/"));
  EXPECT_EQ(platform::FolderItem(QStringLiteral("/")).Parent(), nullptr);
}

TEST_F(FolderItemTest, ParentOfAFolderWrittenWithATrailingSlashIsTheFolderAbove) {
  const auto parent = platform::FolderItem(Path(QStringLiteral("Resources")) + QStringLiteral("/")).Parent();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->NativePath(), Path());
  EXPECT_EQ(platform::FolderItem(QString()).Parent(), nullptr);
}

TEST_F(FolderItemTest, ParentOfAMissingItemIsStillItsFolder) {
  // The look-up goes up from the executable's path, whether or not each step exists.
  const auto parent = platform::FolderItem(Path(QStringLiteral("missing/deeper"))).Parent();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->NativePath(), Path(QStringLiteral("missing")));
  EXPECT_FALSE(parent->Exists());
}

TEST_F(FolderItemTest, ChildFindsExistingFilesAndFolders) {
  const auto resources = Folder().Child(QStringLiteral("Resources"));
  ASSERT_NE(resources, nullptr);
  EXPECT_TRUE(resources->Exists());
  const auto file = resources->Child(QStringLiteral("Abundances.txt"));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->NativePath(), Path(QStringLiteral("Resources/Abundances.txt")));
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

TEST_F(FolderItemTest, ReadAllTextGivesTheWholeFileAsItIs) {
  // CR and TAB stay: the isotope reader splits at them.
  const std::optional<QString> text =
      platform::FolderItem(Path(QStringLiteral("Resources/Abundances.txt"))).ReadAllText();
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, QStringLiteral("H\t1\t1\t1.007825\t0.999885\rC\t6"));
}

TEST_F(FolderItemTest, ReadAllTextDecodesUtf8) {
  const auto text = platform::FolderItem(Path(QStringLiteral("Ünïcode é.txt"))).ReadAllText();
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, QString(QChar(0xB5)));
}

TEST_F(FolderItemTest, ReadAllTextOfAnEmptyFileIsTheEmptyText) {
  const auto text = platform::FolderItem(Path(QStringLiteral("empty.txt"))).ReadAllText();
  ASSERT_TRUE(text.has_value());
  EXPECT_TRUE(text->isEmpty());
}

TEST_F(FolderItemTest, ReadAllTextOfAMissingFileOrAFolderIsNothing) {
  EXPECT_EQ(platform::FolderItem(Path(QStringLiteral("missing.txt"))).ReadAllText(), std::nullopt);
  EXPECT_EQ(platform::FolderItem(Path(QStringLiteral("Resources"))).ReadAllText(), std::nullopt);
  EXPECT_EQ(platform::FolderItem(Path(QStringLiteral("Empty folder"))).ReadAllText(), std::nullopt);
  EXPECT_EQ(Folder().ReadAllText(), std::nullopt);
}

TEST_F(FolderItemTest, ReadAllTextOfAnUnreadableFileIsNothing) {
  const QString path = Path(QStringLiteral("Resources/Abundances.txt"));
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
  QFile probe(path);
  if (probe.open(QIODevice::ReadOnly)) GTEST_SKIP() << "permissions do not keep this user from reading";
  EXPECT_EQ(platform::FolderItem(path).ReadAllText(), std::nullopt);
}

}  // namespace
