// Runs the demo program under a UI script, as end-to-end tests run the suite's programs.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/testing/qstring_print.h"

namespace brisko::dialogs {
namespace {

// `exitCode` stays -1 when the demo did not start, crashed or ran too long, which no test here
// expects.
struct DemoRun {
  int exitCode = -1;
  QStringList log;
};

// Passes the script and the log path to the demo through its environment. The temporary folder
// goes away on return, so the log is read into the result here.
DemoRun runDemo(const QByteArray& script) {
  QTemporaryDir dir;
  const QString scriptPath = dir.filePath("steps.txt");
  const QString logPath = dir.filePath("dialogs.log");
  QFile file(scriptPath);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(script);
  // Closing flushes the script to disk before the demo opens it.
  file.close();

  QProcess demo;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("BRISKO_UI_SCRIPT", scriptPath);
  env.insert("BRISKO_DIALOG_LOG", logPath);
  demo.setProcessEnvironment(env);
  const QString bin = qEnvironmentVariable("BRISKO_TEST_BIN_DIR", QCoreApplication::applicationDirPath());
  demo.start(bin + "/dialog_script_demo", {});
  DemoRun run;
  if (!demo.waitForFinished(30000)) {
    ADD_FAILURE() << "demo did not end: " << demo.errorString().toStdString();
    demo.kill();
    // Lets the killed process end before `demo` is destroyed.
    demo.waitForFinished();
    return run;
  }
  // After a crash exitCode() has no valid value.
  run.exitCode = demo.exitStatus() == QProcess::NormalExit ? demo.exitCode() : -1;
  QFile log(logPath);
  if (log.open(QIODevice::ReadOnly)) {
    run.log = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  return run;
}

TEST(UiScriptEndToEnd, AnswersDialogsClicksAndQuits) {
  const DemoRun run = runDemo(
      "type Ann into NameTxt on DemoFrm\n"
      "click CmdAsk on DemoFrm\n"
      "answer &Yes\n"
      "input \"Bob Smith\"\n"
      "answer &Continue\n"
      "menu \"File/Show Name\"\n"
      "answer enter\n"
      "quit\n");
  EXPECT_EQ(run.exitCode, 0);
  // A line break inside a text is logged as a backslash and an n, so each dialog keeps to one
  // line. "Bob Smith" comes from the input step, "Ann" from the typed field.
  const QStringList expected = {
      "msgbox\tDemo\t0\tGo on?\\nThere is more.",
      "input\tDemo\t\tYour name:",
      "msgbox\tDemo\t3\tHello Bob Smith",
      "msgbox\tDemo\t3\tName: Ann",
  };
  EXPECT_EQ(run.log, expected);
}

TEST(UiScriptEndToEnd, AFailedStepIsLoggedAndEndsTheProgram) {
  const DemoRun waiting = runDemo("timeout 0.3\nclick CmdMissing on DemoFrm\nquit\n");
  EXPECT_EQ(waiting.exitCode, 3);
  ASSERT_EQ(waiting.log.size(), 1);
  EXPECT_TRUE(waiting.log[0].startsWith("script-error\t2\tno enabled control")) << waiting.log[0].toStdString();

  // The click opens a dialog, which quit cannot answer.
  const DemoRun unexpected = runDemo("click CmdAsk on DemoFrm\nquit\n");
  EXPECT_EQ(unexpected.exitCode, 3);
  EXPECT_EQ(unexpected.log.size(), 2);

  // A script that cannot be read ends with 2 instead of 3.
  const DemoRun unreadable = runDemo("click\n");
  EXPECT_EQ(unreadable.exitCode, 2);
  ASSERT_EQ(unreadable.log.size(), 1);
  EXPECT_TRUE(unreadable.log[0].startsWith("script-error\t0\tline 1:"));
}

}  // namespace
}  // namespace brisko::dialogs
