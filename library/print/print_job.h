// Choosing the printer, starting and ending jobs and pages, fonts. A job runs:
// PRNSELECT, PRNSTARTDOC, PRNSTARTPAGE, PRNPREPARE, positioning and printing, then for each
// further page PRNENDPAGE and PRNSTARTPAGE, and at the end PRNENDPAGE and PRNENDDOC.
// Results of 1 mean success, 0 failure. A failed step releases the printer and the caller
// stops printing; failures to open or start show "Error <step>. Reboot the computer and try
// again." first.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

// Chooses the printer. "DEFAULT PRINTER" takes the system's default without a dialog; any
// other name shows the print dialog with that printer preselected. Copies outside 1 to 99
// become 1; the copies chosen are written back. orientation 2 is landscape; smallPaper asks for
// an 8 x 7 inch paper; bin 0 means automatic (7).
std::int32_t PRNSELECT(QWidget* owner, std::string& printerName, std::int32_t& copies,
                       std::int32_t orientation, std::int16_t smallPaper, std::string& jobTitle,
                       std::int16_t bin);
std::int32_t PRNSTARTDOC(std::string& docName);
// Starts a page, selects the font and puts the line at the top of the printable area.
std::int32_t PRNSTARTPAGE(std::string& face, std::int32_t size, std::int32_t color,
                          std::int32_t weight, std::int32_t italic, std::int32_t underline,
                          std::int32_t strikeOut, std::int32_t quality);
// Takes the printer's resolution and offsets and the line height of the font; line at top.
void PRNPREPARE();
void PRNRESETLINEHEIGHT();
// Selects a new font; the line height stays until PRNRESETLINEHEIGHT. Sizes below 4 become 8;
// weight 1 or -1 is bold, 0, negatives and above 900 normal.
void PRNCHANGEFONT(std::string& face, std::int32_t size, std::int32_t color, std::int32_t weight,
                   std::int32_t italic, std::int32_t underline, std::int32_t strikeOut,
                   std::int32_t quality);
// 2 landscape, otherwise portrait; from the next page.
void PRNSETORIENTATION(std::int32_t orientation);
std::int32_t PRNENDPAGE();
void PRNENDDOC();

namespace brisko::prn {

// The name PRNSELECT prints to: a real name as it is, else the system's default printer.
std::string PRNDEVICENAME(const std::string& name);
void PRNERRORBOX(const std::string& step);
void PRNSELECTFONT(std::string& face, std::int32_t size, std::int32_t color, std::int32_t weight,
                   std::int32_t italic, std::int32_t underline, std::int32_t strikeOut,
                   std::int32_t quality);
void PRNRESTOREFONT();

// For callers that print each copy themselves: the device then makes one of each job.
void setDeviceCopies(std::int32_t copies);
// Ends the job but keeps the printer for the next one.
void endJob();

}  // namespace brisko::prn
