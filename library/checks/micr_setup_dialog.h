// The "Setup MICR Check Printing" dialog: the bank, account, signature, MICR adjustments,
// body font and logo of the checks a data folder prints on blank stock.
#pragma once

#include <QtWidgets/QDialog>

#include <cstdint>
#include <string>

#include "library/checks/micr_setup_entries.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brisko::micr {

class MicrSetupDialog : public QDialog {
 public:
  // Opens on `stored`; `printerName` is the printer whose fonts the body-font list offers.
  // `fontSize` 0 takes the dialogs' size for this screen.
  MicrSetupDialog(const MicrSetupRec& stored, const std::string& dataFolder,
                  const std::string& printerName, QWidget* owner, int fontSize = 0);

  // What the controls hold now.
  MicrSetupEntries entries() const;
  // The settings as last written: by "&Save", or as the dialog opened.
  const MicrSetupRec& saved() const { return saved_; }

  QLineEdit* field(MicrField f) const;
  QPushButton* saveButton() const { return save_; }
  QLabel* graphicLabel() const { return graphicLbl_; }

 private:
  void chooseGraphic();
  void saveClicked();
  void showGraphic();

  std::string dataFolder_;
  std::string graphicFile_;
  MicrSetupRec saved_;
  QLineEdit* bankName_ = nullptr;
  QLineEdit* bankAddress_ = nullptr;
  QLineEdit* bankCity_ = nullptr;
  QLineEdit* plainAch_ = nullptr;
  QLineEdit* routing_ = nullptr;
  QLineEdit* account_ = nullptr;
  QLineEdit* phoneMemo_ = nullptr;
  QLineEdit* sigLines_ = nullptr;
  QLineEdit* sigHeading_ = nullptr;
  QLineEdit* horizontal_ = nullptr;
  QLineEdit* vertical_ = nullptr;
  QLineEdit* height_ = nullptr;
  QComboBox* location_ = nullptr;
  QComboBox* font_ = nullptr;
  QLabel* graphicLbl_ = nullptr;
  QPushButton* save_ = nullptr;
};

// Copies the entries into `rec` and writes it, whatever the check found; with `message` a
// failing field is reported as "Invalid or missing information". `written` (may be null)
// says whether the write succeeded; a failed write is reported in any case.
MicrField MICRSETUPPROC(const std::string& dataFolder, const MicrSetupEntries& entries,
                        std::int32_t printedFlag, bool message, MicrSetupRec& rec,
                        bool* written = nullptr);

}  // namespace brisko::micr
