/*
 * Builds the menu entries common to the main windows and ties each Click to a shared command.
 * Items made in a loop share a handler shape and differ only in the index or name their closure
 * carries. The handlers run long after these functions return, so they hold copies and no
 * references to locals.
 */
#include "shell/shared_menus.h"

#include "platform/forms/menu_item.h"
#include "shell/open_frm.h"
#include "shell/shared_commands.h"

namespace brisko::shell {

void AddRunItems(OpenFrm& frm, forms::MenuItem& file) {
  static const char* const kCaptions[] = {"Run Accounts Payable", "Run Accounts Receivable", "Run Budgeting",
                                          "Run General Ledger",   "Run Label Printing",      "Run Payroll"};
  frm.AddMenu("SB3", "-", &file);
  // `i` is both the menu index and the argument of StartProg, so the captions must stay in the
  // order of runItemPrefix: 3 is "Run General Ledger" and starts KVGL.
  for (int i = 0; i < 6; ++i) frm.AddMenu("StartProg", kCaptions[i], &file, i).Click = [i] { StartProg(i); };
}

forms::MenuItem& AddHelpMenu(OpenFrm& frm, bool withManual) {
  struct Item {
    const char* name;
    const char* caption;
  };
  static const Item kHelpItems[] = {{"Contents", "&Contents"},
                                    {"HIndex", "&Index"},
                                    {"Search", "&Search"},
                                    {"Description", "&Program Description"},
                                    {"Started", "&Getting Started"}};
  // The index is stored with the caption because the numbers are not consecutive: 1 has no item
  // here.
  static const struct {
    int index;
    const char* caption;
  } kWebItems[] = {{0, "Send &E-Mail to Brisko Accounting"}, {2, "Product News"}, {3, "Brisko Home Page"},
                   {4, "Brisko FAQ"}};
  forms::MenuItem& help = frm.AddMenu("Help", "&Help");
  for (const Item& item : kHelpItems) {
    const std::string name = item.name;
    frm.AddMenu(item.name, item.caption, &help).Click = [name] { ShowHelpItem(name); };
  }
  if (withManual) frm.AddMenu("ViewG", "View / Print &Manual", &help).Click = [] { ShowManual(); };
  frm.AddMenu("HelpSep1", "-", &help);
  for (const auto& w : kWebItems) {
    const int index = w.index;
    frm.AddMenu("Web", w.caption, &help, index).Click = [index] { Web(index); };
  }
  frm.AddMenu("HelpSep2", "-", &help);
  frm.AddMenu("Version", "About (Version Info)", &help).Click = [] { ShowAbout(); };
  return help;
}

}  // namespace brisko::shell
