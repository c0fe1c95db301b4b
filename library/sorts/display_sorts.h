// Sorts of the registers' record-number arrays by a column of the records they point to.
// The record file is opened exclusively for the call: callers close their own handle on it
// first. A file that cannot be opened, or a record number outside it, leaves the array as
// it was. Equal keys keep their previous order.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Orders the first `count` record numbers of KVAP.INV in `dataFolder` by column 0 CheckNumber,
// 1 VendorCode, 2 InvoiceDate, 3 DueDate, 4 InvoiceNumber, 5 Account, 6 Amount, 7 CheckDate.
void APSORTDISPLAY(std::span<std::int32_t> recordNumbers, int count, int column,
                   const std::string& dataFolder);

// Orders the first `count` record numbers of the charge file at `filePath` by column
// 1 CustomerCode, 2 TransDate, 3 Reference (the invoice number), 4 SalesCode, 5 Amount.
void ARSORTDISPLAY(std::span<std::int32_t> recordNumbers, int count, int column,
                   const std::string& filePath);
