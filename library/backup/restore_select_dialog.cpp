/*
 * Asks the user which programs to restore and returns the answer as a bit mask. The question is
 * described as a request for presentDialog, together with a callback that runs the real Qt dialog.
 * Either way the answer comes back as a code and a decimal text, which chooseProgramsToRestore
 * turns into the mask.
 */
#include "library/backup/restore_select_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dialogs/dialog_metrics.h"
#include "platform/dialogs/present_dialog.h"

namespace brisko::backup {

namespace {

// The position is the program number and so the bit in the mask; reordering the entries would
// restore the wrong programs. Qt shows the doubled ampersand as a single one, where one alone
// would mark a shortcut key.
const char* const kPrograms[] = {"Payroll",           "General Ledger",
                                 "Accounts Payable",  "Accounts Receivable && Invoicing",
                                 "Budgeting",         "Label Printing"};

int runDialog(QWidget* owner) {
  QDialog dialog(owner);
  dialog.setWindowTitle(QStringLiteral("Brisko Accounting"));
  dialog.setFont(dialogs::dialogFont(dialogs::dialogFontSize(dialogs::primaryScreenMetrics())));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("Select data to restore"), &dialog));
  QCheckBox* boxes[std::size(kPrograms)];
  for (std::size_t i = 0; i < std::size(kPrograms); ++i) {
    boxes[i] = new QCheckBox(QString::fromLatin1(kPrograms[i]), &dialog);
    layout->addWidget(boxes[i]);
  }
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* restore = buttons->addButton(QStringLiteral("&Restore"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
  restore->setDefault(true);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  dialogs::moveOverOwner(&dialog, owner);
  if (dialog.exec() != QDialog::Accepted) return 0;
  int mask = 0;
  for (std::size_t i = 0; i < std::size(kPrograms); ++i)
    if (boxes[i]->isChecked()) mask |= 1 << i;
  return mask;
}

}  // namespace

int chooseProgramsToRestore(QWidget* owner) {
  dialogs::DialogRequest request;
  request.kind = dialogs::DialogKind::InputBox;
  request.title = QStringLiteral("Brisko Accounting");
  request.text = QStringLiteral("Select data to restore");
  for (const char* p : kPrograms) request.text += QStringLiteral("\n[ ] ") + QString::fromLatin1(p);
  dialogs::DialogResult result = dialogs::presentDialog(request, [owner] {
    int mask = runDialog(owner);
    // An accepted dialog with nothing ticked has mask 0 and so gets code 0, the same as Cancel.
    return dialogs::DialogResult{mask ? 1 : 0, QString::number(mask)};
  });
  if (result.code != 1) return 0;
  bool ok = false;
  int mask = result.text.trimmed().toInt(&ok);
  // Text that is no number counts as no choice. The mask keeps the six program bits, so 69 becomes
  // 5; a seventh program would need a wider constant.
  return ok ? mask & 0x3F : 0;
}

}  // namespace brisko::backup
