// The yardstick for the program's start-up: a bare Qt Widgets window with what the program's window shows at
// start (a line edit, a popup with three items and a five-column table with a heading row) and nothing else,
// built the same way as the program. tools/measure_startup.sh starts both and compares.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare Qt window"));
  auto* content = new QWidget(&window);
  window.setCentralWidget(content);

  auto* line = new QLineEdit(content);
  line->setGeometry(120, 14, 264, 22);
  auto* popup = new QComboBox(content);
  popup->addItems({QStringLiteral("80\u00B5m"), QStringLiteral("50\u00B5m"), QStringLiteral("25\u00B5m")});
  popup->setGeometry(296, 88, 88, 20);
  auto* table = new QTableWidget(0, 5, content);
  table->setHorizontalHeaderLabels({QString(), QStringLiteral("Species"), QStringLiteral("Mass [u]"),
                                    QStringLiteral("Diff. [mu]"), QStringLiteral("Diff. [V]")});
  table->verticalHeader()->hide();
  table->setGeometry(20, 122, 364, 373);

  window.resize(404, 515);
  window.show();
  line->setFocus();
  return QApplication::exec();
}
