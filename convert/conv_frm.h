// KVCONV's one window: the folder of the older DOS books and the folder for the suite's files,
// the list of older products found, and "&Start", which converts the chosen ones in the fixed
// order payroll, ledger, payables, receivables. Its boxes are the system's message box, its
// questions the input box and the folder picker of the dialog layer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "convert/product_conversion.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"

namespace brisko::convert {

class ConvFrm : public forms::Form, private ConversionUi {
 public:
  // The products in list order; the program's own by default.
  explicit ConvFrm(std::vector<std::unique_ptr<ProductConversion>> products = allProducts());

  forms::ControlArray<forms::Frame> Fr1;        // 0 "Convert From:", 1 "Convert To:"
  forms::ControlArray<forms::Label> PathLbl;    // the folders, shortened
  forms::ControlArray<forms::CommandButton> CPath;
  forms::ControlArray<forms::Label> L;
  forms::ListBox List1;
  forms::Label MsgLbl;
  forms::CommandButton CmdS;
  forms::CommandButton CmdQ;

  const std::string& SourceFolder() const { return folders_.source; }
  const std::string& TargetFolder() const { return folders_.target; }
  const std::string& ProgramFolder() const { return folders_.program; }

 protected:
  void Form_Load() override;
  void Form_Unload(int& cancel) override;

 private:
  void ListProducts();
  void CPath_Click(int index);
  void List1_Click();
  void CmdS_Click();
  void CmdQ_Click();
  // Yes/No before a product's existing files in the target folder are replaced; true for Yes.
  bool ConfirmReplace(const std::string& title);
  ProductConversion* productOf(const std::string& entry) const;
  // Every control off while a conversion runs (a disabled window would disable its boxes too).
  void setControlsEnabled(bool enabled);

  // ConversionUi
  void showStatus(const std::string& text, bool redraw) override;
  bool confirmReplace(const std::string& title) override { return ConfirmReplace(title); }
  bool askYesNo(const std::string& title, const std::string& text) override;
  bool askOkCancel(const std::string& text) override;
  void tell(const std::string& text) override;
  void tellError(const std::string& text) override;
  void beep() override;
  std::optional<std::string> askText(const std::string& title, const std::string& prompt,
                                     const std::string& proposed) override;

  std::vector<std::unique_ptr<ProductConversion>> products_;
  ConversionFolders folders_;
  std::string savedFolder_;
};

}  // namespace brisko::convert
