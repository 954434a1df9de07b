// The program's whole life in this process: start-up, the Open event that loads the isotope table, the event
// loop, the ways the user ends it, and the order in which shut-down releases the process-wide objects.
#include "program_state.h"

#include "species_window/main_window.h"

#include "platform/files.h"
#include "platform/text.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace {

using Main::MainWindow;

// The isotope file beside this test program: <build>/bin/gui_tests reads <build>/Resources/Abundances.txt.
QString ExpectedFileOfThisProgram() {
  return platform::FolderItem(isotope_file::ExpectedPath(platform::ExecutableFile()->Path())).PathText();
}

// What is still held at one release step of the shut-down.
struct Held {
  std::string step;
  bool text = false;          // the cached isotope text
  std::size_t windows = 0;    // entries of the framework's window list
  bool window = false;        // the main window object itself
  bool menuBar = false;       // the menu bar's single-instance holder
  bool table = false;         // the isotope table
  bool operator==(const Held&) const = default;
};
void PrintTo(const Held& h, std::ostream* os) {
  *os << h.step << ": text " << h.text << ", windows " << h.windows << ", window " << h.window << ", menu bar "
      << h.menuBar << ", table " << h.table;
}

// The release order after a run, whatever ended it.
const std::vector<Held> kReleaseOrder{
    {"isotope text", false, 1, true, true, true},
    {"window lists", false, 0, false, true, true},
    {"menu bar", false, 0, false, false, true},
    {"isotope table", false, 0, false, false, false},
};
const std::vector<Held> kReleaseOrderWithoutWindow{
    {"isotope text", false, 0, false, true, true},
    {"window lists", false, 0, false, true, true},
    {"menu bar", false, 0, false, false, true},
    {"isotope table", false, 0, false, false, false},
};

// Runs startup::ProgramEntry in this process, with a poll that acts once the main window is up and a
// watchdog that ends a run that hangs.
class ProgramRun : public ProgramState {
 protected:
  void SetUp() override {
    ProgramState::SetUp();
    platform::SetExecutableFile(std::nullopt);
    startup::SetShutdownTrace([this](std::string_view step) {
      if (step == "isotope text" && Global_here::Isotope) recordsAtShutdown = Global_here::Isotope->size();
      released.push_back(Held{std::string(step), !isotope_file::permaText.isEmpty(), platform::Windows().size(),
                              !window.expired(), MenuBar1::_implicitInstance != nullptr,
                              Global_here::Isotope != nullptr});
    });
  }

  void TearDown() override {
    platform::SetExecutableFile(std::nullopt);
    ProgramState::TearDown();
  }

  // Runs the program; once its window is shown and the isotope table loaded, calls whenUp with the window.
  int Run(std::function<void(MainWindow&)> whenUp) {
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto held = std::dynamic_pointer_cast<MainWindow>(platform::_GetImplicitWindow(QStringLiteral("Main.Main")));
      if (held) window = held;  // watched for its release also when the program does not come up
      if (!held || !held->Widget()->isVisible() || !Global_here::Isotope || Global_here::Isotope->empty()) return;
      poll.stop();
      window = held;
      ObserveRunningProgram(*held);
      whenUp(*held);
    });
    poll.start();
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
      ADD_FAILURE() << "the program did not end";
      platform::Quit(99);
    });
    watchdog.start(20000);

    int argc = 1;
    char name[] = "gui_tests";
    char* argv[] = {name, nullptr};
    return startup::ProgramEntry(argc, argv);
  }

  void ObserveRunningProgram(MainWindow& shown) {
    up = true;
    const auto app = App();
    registeredIsApp = app == platform::RegisteredApplication();
    appMenuBar = app->GetMenuBar();
    windowMenuBar = shown.GetMenuBar();
    heldMenuBar = MenuBar1::_implicitInstance;
    cachedText = isotope_file::permaText;
  }

  std::vector<Held> released;
  std::weak_ptr<MainWindow> window;
  std::size_t recordsAtShutdown = 0;
  bool up = false;
  bool registeredIsApp = false;
  std::shared_ptr<platform::MenuBar> appMenuBar, windowMenuBar;
  std::shared_ptr<MenuBar1::MenuBarClass> heldMenuBar;
  QString cachedText;
};

QAction* MenuAction(MainWindow& shown, const char* name) {
  auto* bar = qobject_cast<QMenuBar*>(shown.Widget()->menuWidget());
  return bar == nullptr ? nullptr : bar->findChild<QAction*>(QString::fromLatin1(name));
}

// The ways a user ends the program.
struct EndCase {
  const char* name;
  std::function<void(MainWindow&)> end;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ProgramEnds : public ProgramRun, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ProgramEnds, WithStatusZeroAfterReleasingEverythingInOrder) {
  // State: the program as started from its entry point, in the build tree beside Resources/Abundances.txt.
  // Action: end it once its window is up.
  const int status = Run(GetParam().end);

  // Expected: it ran and loaded the real isotope file once, through the Open event of the registered App.
  ASSERT_TRUE(up);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
  EXPECT_TRUE(registeredIsApp);
  QFile file(ExpectedFileOfThisProgram());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString fileText = QString::fromUtf8(file.readAll());
  EXPECT_EQ(cachedText, fileText);
  const auto records = fileText.split(QChar(13), Qt::SkipEmptyParts).size();
  EXPECT_EQ(recordsAtShutdown, static_cast<std::size_t>(records));
  // One menu bar, made by the start-up, serves the application and the window.
  EXPECT_NE(heldMenuBar, nullptr);
  EXPECT_EQ(appMenuBar, heldMenuBar);
  EXPECT_EQ(windowMenuBar, heldMenuBar);
  // Shut-down released the text, the window, the menu bar and the table in that order.
  EXPECT_EQ(released, kReleaseOrder);
  EXPECT_TRUE(window.expired());
}

INSTANTIATE_TEST_SUITE_P(User, ProgramEnds, ::testing::Values(
    EndCase{"ClosesTheWindow", [](MainWindow& shown) { shown.Widget()->close(); }},
    EndCase{"ChoosesFileQuit",
            [](MainWindow& shown) {
              QAction* quit = MenuAction(shown, "FileQuit");
              ASSERT_NE(quit, nullptr);
              quit->trigger();
            }},
    EndCase{"PressesCtrlQ",
            [](MainWindow& shown) {
              shown.Widget()->activateWindow();
              ASSERT_TRUE(QTest::qWaitForWindowActive(shown.Widget()));
              QTest::keyClick(shown.Widget(), Qt::Key_Q, Qt::ControlModifier);
            }}),
    RowName<EndCase>);

TEST_F(ProgramRun, AnExceptionWhileTheWindowIsMadeIsReportedOnceAndShutDownStillRunsInOrder) {
  // State: making the main window fails.
  startup::SetMakeDefaultView([] { throw std::runtime_error("the window could not be made"); });

  // Action: start the program.
  const int status = Run([](MainWindow&) { ADD_FAILURE() << "no window should come up"; });

  // Expected: one report naming the error; the event loop never ran, so the Open event never loaded the
  // table; the release order is the usual one; the run counts as failed.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("the window could not be made"))) << messages[0].toStdString();
  EXPECT_FALSE(up);
  EXPECT_EQ(recordsAtShutdown, 0u);
  EXPECT_FALSE(isotope_file::loaded);
  EXPECT_EQ(released, kReleaseOrderWithoutWindow);
  EXPECT_NE(status, 0);
  // The Open request that was queued at registration finds no application any more.
  QCoreApplication::processEvents();
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_FALSE(isotope_file::loaded);
}

TEST_F(ProgramRun, TheStartUpReportHoldsTheOpenEventAndTheReadUntilItIsDismissed) {
  // State: making the main window fails. The report's message box runs an event loop until the user presses
  // OK, as the real one does; that loop delivers whatever is pending, the queued Open event included.
  startup::SetMakeDefaultView([] { throw std::runtime_error("the window could not be made"); });
  struct WhileShowing {
    bool eventsDelivered = false;
    bool fileRead = true;
    std::size_t records = 1;
    std::size_t messages = 0;
    bool quitRequested = true;
    int boxResult = -2;  // 0: closed by the user's OK; anything else: ended by someone else's quit
  } during;
  platform::SetMessageSink([&](const QString& text) {
    messages.push_back(text);
    if (messages.size() != 1) return;
    QEventLoop box;
    QTimer::singleShot(0, &box, [&] { during.eventsDelivered = true; });
    QTimer::singleShot(300, &box, [&box] { box.exit(0); });  // the user presses OK
    during.boxResult = box.exec();
    during.fileRead = isotope_file::loaded;
    during.records = Global_here::Isotope ? Global_here::Isotope->size() : 0;
    during.messages = messages.size();
    during.quitRequested = platform::QuitRequested();
  });

  // Action: start the program.
  const int status = Run([](MainWindow&) { ADD_FAILURE() << "no window should come up"; });

  // Expected: while the report was up, its loop ran, but no Open event came, so nothing read the isotope
  // file, filled the table, showed a message or asked to quit; the user's OK closed it. Then the program
  // ended with status 1, and nothing was read afterwards either.
  EXPECT_TRUE(during.eventsDelivered);
  EXPECT_FALSE(during.fileRead);
  EXPECT_EQ(during.records, 0u);
  EXPECT_EQ(during.messages, 1u);
  EXPECT_FALSE(during.quitRequested);
  EXPECT_EQ(during.boxResult, 0);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("the window could not be made"))) << messages[0].toStdString();
  EXPECT_EQ(released, kReleaseOrderWithoutWindow);
  QCoreApplication::processEvents();
  EXPECT_FALSE(isotope_file::loaded);
  EXPECT_EQ(messages.size(), 1u);
}

// ---- The program in an install tree of its own ----------------------------------------------------------------

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  ASSERT_TRUE(file.is_open()) << path;
  file << bytes;
  ASSERT_TRUE(file.good()) << path;
}

// The program's own isotope file, as it lies beside this test program.
std::string RealIsotopeBytes() {
  QFile file(ExpectedFileOfThisProgram());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// The whole program run in this process as if its executable were <root>/<install>/bin/vellorin.
class ProgramInATree : public ProgramRun {
 protected:
  void SetUp() override {
    ProgramRun::SetUp();
    ASSERT_TRUE(root_.isValid());
    // The window is watched from its making on: a program that stops never shows it to Run's poll.
    startup::SetMakeDefaultView([this] { window = Main::Main(); });
  }
  void TearDown() override {
    // The temporary folder's own clean-up goes by text, which cannot name a folder that is not UTF-8.
    std::error_code ignored;
    std::filesystem::remove_all(install_, ignored);
    ProgramRun::TearDown();
  }

  // Makes the install folder and its bin folder; the program is started from there.
  void MakeTree(const std::string& folder) {
    install_ = std::filesystem::path(root_.path().toStdString()) / folder;
    ASSERT_TRUE(std::filesystem::create_directories(install_ / "bin"));
    platform::SetExecutableFile(install_ / "bin" / "vellorin");
  }
  void WriteIsotopeFile(const std::string& bytes) {
    ASSERT_TRUE(std::filesystem::create_directories(install_ / "Resources"));
    WriteBytes(install_ / "Resources" / "Abundances.txt", bytes);
  }

  QTemporaryDir root_;
  std::filesystem::path install_;
};

// The isotope file as a text editor may save it.
enum class Saved { Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian, Utf16LittleEndianNoMark,
                   Utf16BigEndianNoMark };

std::string Encode(const std::string& utf8, Saved saved) {
  const QString text = QString::fromStdString(utf8);
  std::string bytes;
  switch (saved) {
    case Saved::Utf8:
      return utf8;
    case Saved::Utf8WithMark:
      return "\xef\xbb\xbf" + utf8;
    case Saved::Utf16LittleEndian:
    case Saved::Utf16BigEndian:
    case Saved::Utf16LittleEndianNoMark:
    case Saved::Utf16BigEndianNoMark: {
      const bool little = saved == Saved::Utf16LittleEndian || saved == Saved::Utf16LittleEndianNoMark;
      if (saved == Saved::Utf16LittleEndian) bytes = "\xff\xfe";
      if (saved == Saved::Utf16BigEndian) bytes = "\xfe\xff";
      for (const QChar c : text) {
        const auto low = static_cast<char>(c.unicode() & 0xFF);
        const auto high = static_cast<char>(c.unicode() >> 8);
        bytes += little ? std::string{low, high} : std::string{high, low};
      }
      return bytes;
    }
  }
  return bytes;
}

struct TreeCase {
  const char* name;
  std::string folder;  // the install folder's name, as bytes
  Saved saved;
};
void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

class ProgramLoadsInATree : public ProgramInATree, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(ProgramLoadsInATree, EveryRecordOfItsIsotopeFileAndEndsWithStatusZero) {
  // State: an install tree with the program's isotope file, saved as the case says.
  const std::string real = RealIsotopeBytes();
  ASSERT_FALSE(real.empty());
  MakeTree(GetParam().folder);
  WriteIsotopeFile(Encode(real, GetParam().saved));
  IsotopeTable expected;
  ASSERT_TRUE(LoadIsotopeText(QString::fromStdString(real), expected));

  // Action: run the program; once it is up, compare its table with the file's records, then close it.
  std::size_t records = 0;
  std::size_t differing = 0;
  const int status = Run([&](MainWindow& shown) {
    const IsotopeTable& table = *Global_here::Isotope;
    records = table.size();
    for (std::size_t i = 0; i < std::min(table.size(), expected.size()); ++i) {
      if (table[i]->Name != expected[i]->Name || table[i]->A != expected[i]->A ||
          table[i]->Mass != expected[i]->Mass || table[i]->Main != expected[i]->Main)
        ++differing;
    }
    shown.Widget()->close();
  });

  // Expected: the whole table, as from the plain UTF-8 file; no message; status 0.
  EXPECT_TRUE(up);
  EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
  EXPECT_EQ(records, expected.size());
  EXPECT_EQ(differing, 0u);
  EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, ProgramLoadsInATree, ::testing::Values(
    TreeCase{"Utf8", "vellorin", Saved::Utf8},
    TreeCase{"Utf8WithByteOrderMark", "vellorin", Saved::Utf8WithMark},
    TreeCase{"Utf16LittleEndian", "vellorin", Saved::Utf16LittleEndian},
    TreeCase{"Utf16BigEndian", "vellorin", Saved::Utf16BigEndian},
    TreeCase{"Utf16LittleEndianWithoutMark", "vellorin", Saved::Utf16LittleEndianNoMark},
    TreeCase{"Utf16BigEndianWithoutMark", "vellorin", Saved::Utf16BigEndianNoMark},
    // Latin-1 bytes in the install folder's name: no text can hold it, the file system's bytes can.
    TreeCase{"FolderNameNotUtf8", "J\xf6rg \xff", Saved::Utf8}),
    RowName<TreeCase>);

// Trees in which the program cannot get its isotope table: one message, the window gone, status 1.
struct BadTreeCase {
  const char* name;
  void (*layOut)(const std::filesystem::path& install);
  QString (*message)(const std::filesystem::path& install);
};
void PrintTo(const BadTreeCase& c, std::ostream* os) { *os << c.name; }

QString CannotRead(const std::filesystem::path& install) {
  return QStringLiteral("The isotope file could not be read:") + platform::EndOfLine() +
         QString::fromStdString((install / "Resources" / "Abundances.txt").native());
}

class ProgramStopsInATree : public ProgramInATree, public ::testing::WithParamInterface<BadTreeCase> {};

TEST_P(ProgramStopsInATree, WithOneMessageAndStatusOne) {
  // State: an install tree laid out as the case says.
  MakeTree("vellorin");
  GetParam().layOut(install_);

  // Action: run the program.
  const int status = Run([](MainWindow&) { ADD_FAILURE() << "the program should not run without its table"; });

  // Expected: the one message, an empty table, status 1; shut-down as after any run.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], GetParam().message(install_));
  EXPECT_EQ(recordsAtShutdown, 0u);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(released, kReleaseOrder);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ProgramStopsInATree, ::testing::Values(
    // The reader does not add a message of its own for the text it did not get.
    BadTreeCase{"NoResourcesFolder", [](const std::filesystem::path&) {}, CannotRead},
    BadTreeCase{"FileWhoseReadFails",
                [](const std::filesystem::path& install) {
                  std::filesystem::create_directory(install / "Resources");
                  std::filesystem::create_symlink("/proc/self/mem", install / "Resources" / "Abundances.txt");
                },
                CannotRead},
    // NUL bytes that are not those of UTF-16: no text, which is read as no file.
    BadTreeCase{"FileThatIsNoText",
                [](const std::filesystem::path& install) {
                  std::filesystem::create_directory(install / "Resources");
                  WriteBytes(install / "Resources" / "Abundances.txt", std::string("H\t1\t1\0\t1.0078\t99.9", 18));
                },
                CannotRead},
    BadTreeCase{"EmptyFile",
                [](const std::filesystem::path& install) {
                  std::filesystem::create_directory(install / "Resources");
                  WriteBytes(install / "Resources" / "Abundances.txt", "");
                },
                [](const std::filesystem::path&) {
                  return QStringLiteral("wrong field lengths in isotope file") + platform::EndOfLine() +
                         QStringLiteral("n=0");
                }}),
    RowName<BadTreeCase>);

TEST_F(ProgramInATree, AnExceptionFromTheOpenEventIsReportedAndEndsTheProgramWithStatusOne) {
  // State: the executable seems to lie in the root folder, which has no parent folder to look in.
  platform::SetExecutableFile(std::filesystem::path("/vellorin"));

  // Action: run the program.
  const int status = Run([](MainWindow&) { ADD_FAILURE() << "the program should not run without its table"; });

  // Expected: the report of the error, and no running window with an empty table: status 1.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("the program's folder could not be found")))
      << messages[0].toStdString();
  EXPECT_EQ(recordsAtShutdown, 0u);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(released, kReleaseOrder);
}

// ---- The Open event ----------------------------------------------------------------------------------------

// An App that notes when its Open event comes and what App() gives inside it.
class ProbeApp : public AppClass {
 public:
  void Event_Open() override {
    ++opens;
    appInsideOpen = ::App().get();  // inside the class, App names the class
  }
  int opens = 0;
  AppClass* appInsideOpen = nullptr;
};

// A widget that notes how many Open events had come when a key reached it.
class KeyTarget : public QWidget {
 public:
  explicit KeyTarget(const ProbeApp& app) : app_(app) {}
  int opensAtFirstKey = -1;

 protected:
  void keyPressEvent(QKeyEvent*) override {
    if (opensAtFirstKey < 0) opensAtFirstKey = app_.opens;
  }

 private:
  const ProbeApp& app_;
};

using OpenEvent = ProgramState;

TEST_F(OpenEvent, ComesOnceAfterRegistrationAndAppGivesTheRegisteredObject) {
  auto app = std::make_shared<ProbeApp>();
  platform::RegisterApplication(app);
  EXPECT_EQ(app->opens, 0);  // not during the registration itself
  QTRY_COMPARE(app->opens, 1);
  EXPECT_EQ(app->appInsideOpen, app.get());
  KeyTarget target(*app);
  target.show();
  QTest::keyClick(&target, Qt::Key_A);
  QTest::mouseClick(&target, Qt::LeftButton);
  QTest::qWait(20);
  EXPECT_EQ(app->opens, 1);
  target.close();
}

TEST_F(OpenEvent, ComesBeforeTheFirstKeyPressReachesAWidget) {
  auto app = std::make_shared<ProbeApp>();
  KeyTarget target(*app);
  target.show();
  // State: registered, no event handled since.
  platform::RegisterApplication(app);
  // Action: a key press comes first.
  QTest::keyClick(&target, Qt::Key_A);
  // Expected: the Open event was raised before the widget got the key, and not again later.
  EXPECT_EQ(target.opensAtFirstKey, 1);
  QTest::qWait(20);
  EXPECT_EQ(app->opens, 1);
  target.close();
}

TEST_F(OpenEvent, AnExceptionThatEscapesItIsReportedAndAsksToQuitWithCodeOne) {
  class FailingApp : public AppClass {
   public:
    void Event_Open() override { throw std::runtime_error("the Open event failed"); }
  };
  // State: an application whose Open event fails. Action: register it and let its Open event come.
  platform::RegisterApplication(std::make_shared<FailingApp>());
  for (int waited = 0; waited < 200 && messages.empty(); ++waited) QTest::qWait(10);
  // Expected: the report, then the quit request with code 1.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("the Open event failed"))) << messages[0].toStdString();
  EXPECT_TRUE(platform::QuitRequested());
  EXPECT_EQ(platform::QuitExitCode(), 1);
}

// ---- Reading the isotopes -----------------------------------------------------------------------------------

using IsotopeLoad = ProgramState;

TEST_F(IsotopeLoad, AbundancesReadsTheFileBesideTheProgramOnce) {
  // The test program lies in <build>/bin beside <build>/Resources/Abundances.txt.
  const QString expected = ExpectedFileOfThisProgram();
  EXPECT_EQ(expected, QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                      QStringLiteral("/../Resources/Abundances.txt")));
  QFile file(expected);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << expected.toStdString();
  const QString fileText = QString::fromUtf8(file.readAll());

  const std::optional<QString> first = Abundances();
  EXPECT_EQ(first, fileText);
  EXPECT_TRUE(isotope_file::loaded);
  EXPECT_EQ(isotope_file::permaText, fileText);

  // A second call gives what is kept and does not look at the file again.
  isotope_file::permaText = QStringLiteral("kept");
  EXPECT_EQ(Abundances(), QStringLiteral("kept"));
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(platform::QuitRequested());
}

TEST_F(IsotopeLoad, ASecondLoadShowsItsMessageAndLeavesTheTableAlone) {
  // State: a table that already holds a record.
  Global_here::CreateIsotopeTable();
  auto record = std::make_shared<classIsotope>();
  record->Name = QStringLiteral("Xx");
  Global_here::Isotope->push_back(record);
  // Action: load again.
  AppClass app;
  app.ReadIsotopes();
  // Expected: the message, the table as it was, the file not even looked up, no quit.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QStringLiteral("Isotopes already initialized"));
  ASSERT_EQ(Global_here::Isotope->size(), 1u);
  EXPECT_EQ(Global_here::Isotope->front(), record);
  EXPECT_FALSE(isotope_file::loaded);
  EXPECT_FALSE(platform::QuitRequested());
}

TEST_F(IsotopeLoad, OpenFillsTheTableAndMarksMainIsotopes) {
  Global_here::CreateIsotopeTable();
  AppClass app;
  app.Event_Open();
  EXPECT_TRUE(messages.empty());
  ASSERT_FALSE(Global_here::Isotope->empty());
  int mainIron = 0;
  for (const auto& record : *Global_here::Isotope)
    if (record->Name == QStringLiteral("Fe") && record->Main) mainIron = record->A;
  EXPECT_EQ(mainIron, 56);
}

}  // namespace
