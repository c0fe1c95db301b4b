/*
 * Fills the name records from their index alone, so the same count gives the same bytes, and
 * encodes them together into one file.
 */
#include "bench/labels/labels_file_generator.h"

#include <cstdio>
#include <vector>

#include "bench/bench_client.h"
#include "bench/record_writer.h"
#include "labels/label_name_rec.h"

namespace brisko::bench {

void writeLabelsFile(const std::string& folder, int names) {
  std::vector<LabelNameRec> out(static_cast<std::size_t>(names));
  for (int i = 0; i < names; ++i) {
    LabelNameRec& r = out[static_cast<std::size_t>(i)];
    char code[16];
    // Zero padding keeps the codes in numeric order when sorted as text, up to N99999.
    std::snprintf(code, sizeof code, "N%05d", i);
    r.Name1 = "Contact number " + std::to_string(i);
    // Every third name gets a second line and every second an e-mail address, so filled and empty
    // fields are mixed.
    r.Name2 = i % 3 == 0 ? "Friends of " + std::string(kClientName) : "";
    r.Street = std::to_string(300 + i) + " Oak Avenue";
    r.City = "Springfield";
    r.State = kClientState;
    r.Zip = std::to_string(62701 + i % 90);
    r.SortingCode = code;
    r.Memo = "";
    r.AddressLine = "";
    r.Email = i % 2 == 0 ? "contact" + std::to_string(i) + "@example.com" : "";
  }
  writeBytesFile(folder + "KVLBL.DAT", encodeNames(out));
}

}  // namespace brisko::bench
