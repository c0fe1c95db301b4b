// A state form printed on plain paper line by line: its font, its pages, texts at form lines
// (x less the printer's left offset) and the declaration with its signature rules.
#pragma once

#include <string>

#include "payroll/reports/report_page.h"
#include "payroll/reports/report_run.h"

namespace brisko::payroll {

class StateForm {
 public:
  StateForm(ReportRun& run, std::string name) : run_(run), name_(std::move(name)) {}
  // Printer: the forms' Courier New 12.
  void startFont(int size = 12, int weight = 0);
  // The first page's line counter (text file).
  void firstPage();
  // Printer: a new page in the forms' font; text file: three separator lines.
  void newPage();
  void line(double formLine);
  void at(double formLine, int x, const std::string& text, bool printerOnly = false);
  void bold(double formLine, int x, const std::string& text);
  // Employer name, second name and address, upper-cased, from `first` down.
  void employerLines(int first);
  int leftOffset() const;
  // Lines 60..63 when the page holds them ("DE6"/"DE7" names the form in the message when it
  // does not); a line end in the text file. `wholeBlockSmall`: the declaration in 10 pt too.
  void declaration(int weight, bool wholeBlockSmall);

 private:
  ReportRun& run_;
  std::string name_;
  FormLines lines_;
};

}  // namespace brisko::payroll
