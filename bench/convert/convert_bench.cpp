// KVCONV on the full-size older DOS books of the benchmarks' client: each product converted
// into an empty folder as the conversion window runs it (payroll, ledger, payables,
// receivables), beside a floor measured in the same run on the same bytes: reading the
// product's older files and writing the files it made, synced.
// Run: bench_convert [runs]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_steps.h"
#include "bench/convert/dos_folder_generator.h"
#include "bench/ledger_folder_generator.h"
#include "convert/product_conversion.h"

namespace {

namespace fs = std::filesystem;
using namespace brisko;
using namespace brisko::bench;

// Used both to generate the older books and to answer the converter's question about the year, so
// the two agree.
constexpr int kYear = 2005;

// Says yes to every question, names the year and takes every other proposal.
struct YesUi : convert::ConversionUi {
  // Messages and errors in the order they came; convertAll reports the last one as the reason when
  // a conversion fails.
  std::vector<std::string> told;
  void showStatus(const std::string&, bool) override {}
  bool confirmReplace(const std::string&) override { return true; }
  bool askYesNo(const std::string&, const std::string&) override { return true; }
  bool askOkCancel(const std::string&) override { return true; }
  void tell(const std::string& text) override { told.push_back(text); }
  void tellError(const std::string& text) override { told.push_back(text); }
  void beep() override {}
  std::optional<std::string> askText(const std::string&, const std::string& prompt,
                                     const std::string& proposed) override {
    // The prompt is matched word for word. If the converter's wording changes, this falls back to
    // the proposed year, which need not be the year of the books.
    return prompt == "What year are you converting?" ? std::to_string(kYear) : proposed;
  }
};

std::set<std::string> filesIn(const std::string& folder) {
  std::set<std::string> out;
  for (const auto& entry : fs::directory_iterator(folder)) out.insert(entry.path().filename().string());
  return out;
}

// One product's result from one pass over all products. The file list comes from comparing the
// target folder before and after the conversion.
struct ProductRun {
  double ms = 0;
  std::vector<std::string> made;  // the files the product put into the target folder
  std::uint64_t madeBytes = 0;
};

// Every product converted into an empty `target`, each timed.
std::vector<ProductRun> convertAll(const std::string& source, const std::string& target, const std::string& program) {
  // Starting from an empty folder makes the passes alike. Within a pass the products share the
  // target, so each one's files have to be told apart by name.
  fs::remove_all(target);
  fs::create_directories(target);
  std::vector<ProductRun> runs;
  for (const auto& product : convert::allProducts()) {
    const std::set<std::string> before = filesIn(target);
    YesUi ui;
    const Clock::time_point start = Clock::now();
    const bool converted = product->convert({source, target, program}, ui);
    // The clock is read here, before the messages are printed and the folder is listed, so neither
    // counts towards the conversion.
    ProductRun run{msSince(start), {}};
    if (!converted) fail(product->code() + " was not converted: " + (ui.told.empty() ? "" : ui.told.back()));
    for (const std::string& told : ui.told) std::fprintf(stderr, "%s said: %s\n", product->code().c_str(), told.c_str());
    for (const std::string& name : filesIn(target)) {
      // A file that an earlier product made stays credited to that product, even if this one
      // rewrote it.
      if (before.contains(name)) continue;
      run.made.push_back(name);
      run.madeBytes += fs::file_size(target + name);
    }
    runs.push_back(std::move(run));
  }
  return runs;
}

// Clears the scratch folder before starting the clock, so that only file work is timed. It needs
// the target folder as the last conversion left it.
double timeFloor(const std::string& source, const DosProductFiles& product, const std::string& target,
                 const ProductRun& made, const std::string& scratch) {
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  const Clock::time_point start = Clock::now();
  for (const std::string& name : product.files) {
    // An empty result ends the benchmark, whether the file was unreadable or has no bytes; a
    // missing input would make the floor too low.
    if (readAll(source + name).empty()) fail("cannot read " + name);
  }
  for (const std::string& name : made.made) writeSynced(scratch + name, readAll(target + name));
  return msSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  // An argument that is not a number reads as 0 and is raised to 1, so at least one pass fills the
  // results used below.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string work = makeTempFolder("convert");
  const std::string source = work + "source/";
  const std::string target = work + "target/";
  const std::string program = work + "program/";
  fs::create_directories(source);
  fs::create_directories(program);
  const std::vector<DosProductFiles> products = writeDosFolder(source, kYear);

  std::vector<double> best(products.size(), 1e300);
  std::vector<ProductRun> last;
  for (int r = 0; r < runs; ++r) {
    // Each pass replaces the target folder, so the results kept here describe the files still on
    // disk when the floors are measured.
    last = convertAll(source, target, program);
    // Results are paired by position, so the generator must return its products in the same order
    // as convert::allProducts.
    for (std::size_t p = 0; p < products.size(); ++p) best[p] = std::min(best[p], last[p].ms);
  }
  double total = 0;
  double totalFloor = 0;
  for (std::size_t p = 0; p < products.size(); ++p) {
    const DosProductFiles& product = products[p];
    // The floor gets as many tries as the conversion did, so a best time is compared with a best
    // time.
    const double floor = bestOf(runs, [&] { return timeFloor(source, product, target, last[p], work + "scratch/"); });
    std::printf("%s: %zu older files, %.1f MB, %lld records, into %zu files, %.1f MB: %.1f ms (floor %.1f ms, %.1fx; "
                "aim at most 5x)\n",
                product.code.c_str(), product.files.size(), static_cast<double>(product.bytes) / 1e6,
                static_cast<long long>(product.records), last[p].made.size(),
                static_cast<double>(last[p].madeBytes) / 1e6, best[p], floor, best[p] / floor);
    // Sums the best time of each product, which may come from different passes.
    total += best[p];
    totalFloor += floor;
  }
  std::printf("the whole folder: %.1f ms (floor %.1f ms, %.1fx; aim at most 5x)\n", total, totalFloor,
              total / totalFloor);
  fs::remove_all(work);
  return 0;
}
