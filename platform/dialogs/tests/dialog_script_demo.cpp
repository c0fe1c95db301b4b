// A small window for the UI-script end-to-end test: "Ask" asks a question, then for a name, and
// shows what it got; File/Show Name shows what was typed into the name box.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dialogs/input_box_dialog.h"
#include "platform/dialogs/message_box_dialog.h"

namespace {

// Returns the code of the pressed button as showMessageBox gives it; callers that only inform the
// user ignore it.
int ask(QWidget* owner, const QString& text, int set) {
  brisko::dialogs::MessageBoxOptions options;
  options.text = text;
  options.title = QStringLiteral("Demo");
  options.set = set;
  options.owner = owner;
  return brisko::dialogs::showMessageBox(options);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Declared after app so that it is destroyed first, as widgets must not outlive the
  // QApplication. The widgets made below belong to the window and go with it.
  QMainWindow window;
  window.setObjectName(QStringLiteral("DemoFrm"));
  auto* central = new QWidget(&window);
  auto* layout = new QVBoxLayout(central);
  auto* name = new QLineEdit(central);
  name->setObjectName(QStringLiteral("NameTxt"));
  auto* askButton = new QPushButton(QStringLiteral("&Ask"), central);
  askButton->setObjectName(QStringLiteral("CmdAsk"));
  layout->addWidget(name);
  layout->addWidget(askButton);
  window.setCentralWidget(central);

  QObject::connect(askButton, &QPushButton::clicked, &window, [&window] {
    // Only result 1 goes on to the name; the other button and closing the box both stop here.
    if (ask(&window, QStringLiteral("Go on?\nThere is more."), 0) != 1) return;
    brisko::dialogs::InputBoxOptions options;
    options.title = QStringLiteral("Demo");
    options.prompt = QStringLiteral("Your name:");
    options.owner = &window;
    const brisko::dialogs::DialogResult typed = brisko::dialogs::showInputBox(options);
    // A cancelled input box comes back with empty text, so the message is then just "Hello ".
    ask(&window, QStringLiteral("Hello ") + typed.text, 3);
  });
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
  QObject::connect(file->addAction(QStringLiteral("Show &Name")), &QAction::triggered, &window,
                   [&window, name] { ask(&window, QStringLiteral("Name: ") + name->text(), 3); });

  window.show();
  // A UI script needs no call here: present_dialog.cpp queues its start when app is created, and
  // this loop delivers it once the window is built and shown.
  return app.exec();
}
