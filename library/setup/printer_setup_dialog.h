// The "Printer Setup" dialog: printer, paper source, font, style and size for a program's
// reports and, where it prints forms, for its forms, plus the extra top margin.
#pragma once

#include <QtWidgets/QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;

namespace brisko::setup {

struct SetupGroup {
  std::string printer;
  std::string font;
  int size = 0;
  bool bold = false;
  bool italic = false;
  int bin = 7;
};

struct PrinterSetupValues {
  SetupGroup reports;
  SetupGroup forms;
  int topMargin = 0;  // half lines, 0 to 9
};

class PrinterSetupDialog : public QDialog {
 public:
  // `printers` as the printer lists show them; `type` is the calling program's id. The font
  // size is the library dialogs' own for the screen (DLGFONTSIZE) unless given.
  PrinterSetupDialog(const PrinterSetupValues& values, int type,
                     const std::vector<std::string>& printers, QWidget* owner, int fontSize = 0);

  // What "&OK" takes from the controls.
  PrinterSetupValues chosen() const;

  struct Group {
    QGroupBox* frame = nullptr;
    QComboBox* printer = nullptr;
    QComboBox* source = nullptr;
    QComboBox* font = nullptr;
    QComboBox* style = nullptr;
    QComboBox* size = nullptr;
  };
  const Group& reports() const { return reports_; }
  const Group& forms() const { return forms_; }
  QLineEdit* topMargin() const { return margin_; }

 private:
  Group makeGroup(const QString& name, const QString& title, int top, int type,
                  const SetupGroup& stored, const std::vector<std::string>& printers);
  SetupGroup takeGroup(const Group& g) const;

  Group reports_;
  Group forms_;
  QLineEdit* margin_ = nullptr;
  PrinterSetupValues stored_;
  int type_ = 0;
};

}  // namespace brisko::setup

// Shows the dialog; on OK writes every value back (texts trimmed, the forms font cut to 20
// characters) and returns 1; closed, changes nothing and returns 0.
std::int32_t PRNSETUP(QWidget* owner, std::string& reportsPrinter, std::string& formsPrinter,
                      std::int16_t& reportsSize, std::int16_t& formsSize,
                      std::string& reportsFont, std::string& formsFont,
                      std::int16_t& reportsBold, std::int16_t& reportsItalic,
                      std::int16_t& formsBold, std::int16_t& formsItalic,
                      std::int16_t& topMargin, std::int32_t type, std::int16_t& reportsBin,
                      std::int16_t& formsBin);
