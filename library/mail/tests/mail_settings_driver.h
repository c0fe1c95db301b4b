// Works the "E-Mail Settings" dialog from a test: `act` runs on the dialog as soon as it is up
// (schedule it before the call that shows the dialog); a dialog `act` leaves open is abandoned
// with "&Abort", so a test never waits on it.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <functional>

namespace brisko::mail::testing {

inline QLineEdit* edit(QDialog& d, const char* name) { return d.findChild<QLineEdit*>(name); }
inline void click(QDialog& d, const char* name) { d.findChild<QPushButton*>(name)->click(); }

inline void onMailSettings(std::function<void(QDialog&)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    QDialog* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "EMailSettings" && w->isVisible()) dialog = qobject_cast<QDialog*>(w);
    }
    ASSERT_NE(dialog, nullptr) << "no E-Mail Settings dialog is up";
    act(*dialog);
    if (dialog->isVisible()) click(*dialog, "AbortBtn");
  });
}

}  // namespace brisko::mail::testing
