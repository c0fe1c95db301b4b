// Writes the plain-paper layout files into the folder given: run at build time so that they
// lie beside KVAR.
#include <cstdio>
#include <fstream>
#include <string>

#include "receivables/plain_layouts.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  for (const auto& layout : brisko::receivables::plainLayouts()) {
    const std::vector<std::uint8_t> bytes = brisko::receivables::layoutFileBytes(layout.records);
    std::ofstream out(std::string(argv[1]) + "/" + layout.fileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", layout.fileName.c_str());
      return 1;
    }
  }
  return 0;
}
