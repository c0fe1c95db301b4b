#include "tests/robustness/harness.h"

#include <fnmatch.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "tests/robustness/folder_snapshot.h"
#include "tests/robustness/process_pool.h"

namespace brisko::robustness {

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kSlowdown = 3;
#else
constexpr int kSlowdown = 1;
#endif

constexpr const char* kWalkedMark = "walked";
constexpr std::uintmax_t kRunawayLogBytes = 64 * 1024;

// Dialogs the walk does not expect are answered by the first of these that fits.
const char* const kRefusing[] = {"answer Abort", "answer No", "answer enter", "cancel"};
const char* const kGoingOn[] = {"answer Continue", "answer Yes", "answer Ignore", "answer enter", "cancel"};

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

int envInt(const char* name, int fallback) {
  const std::string v = env(name);
  if (v.empty()) return fallback;
  try {
    return std::stoi(v);
  } catch (const std::exception&) {
    return fallback;
  }
}

// The cores this process may run on: fewer than the machine's when it is pinned to some.
int usableCores(int machineCores) {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  return machineCores > 0 ? machineCores : 1;
}

struct Options {
  VariantPlan plan;
  std::string only;
  bool known = false;
  std::string keep;
  int jobs = 1;
  std::chrono::seconds limit{60};
  std::string reportFile;
};

Options optionsFromEnvironment() {
  Options o;
  o.plan.seed = static_cast<std::uint32_t>(envInt("BRISKO_ROBUSTNESS_SEED", 1));
  o.plan.sweepSeeds = envInt("BRISKO_ROBUSTNESS_SWEEP", 0);
  o.only = env("BRISKO_ROBUSTNESS_ONLY");
  o.known = !env("BRISKO_ROBUSTNESS_KNOWN").empty() && env("BRISKO_ROBUSTNESS_KNOWN") != "0";
  o.keep = env("BRISKO_ROBUSTNESS_KEEP");
  // A walk waits on its script's timer much of the time: two runs a core keep the cores busy.
  // The cores are those this process may use: a suite pinned to two cores of a larger machine
  // runs as it would on a machine of two.
  const int cores = usableCores(static_cast<int>(std::thread::hardware_concurrency()));
  o.jobs = envInt("BRISKO_ROBUSTNESS_JOBS", 2 * envInt("BRISKO_JOBS", cores));
  // The limit is a run's time with half a core to itself. Where more runs share each core this
  // process may use (the suite pinned to one core), a run gets its share and the limit grows
  // with it, so that only a program that never ends is called hung.
  const int perTwoRuns = 2 * cores;
  const int share = std::max(1, (o.jobs + perTwoRuns - 1) / perTwoRuns);
  o.limit = std::chrono::seconds(envInt("BRISKO_ROBUSTNESS_LIMIT", 60) * kSlowdown * share);
  o.reportFile = env("BRISKO_ROBUSTNESS_REPORT");
  return o;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

bool matches(const std::string& pattern, const std::string& name) {
  return ::fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

bool hasLineStarting(const std::string& log, const std::string& start) {
  for (const std::string& l : lines(log)) {
    if (l.rfind(start, 0) == 0) return true;
  }
  return false;
}

// The first report of AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer, with the
// frames that follow it; empty when there is none.
std::string sanitizerReport(const std::string& output) {
  const std::vector<std::string> all = lines(output);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::string& l = all[i];
    if (l.find("ERROR: AddressSanitizer") == std::string::npos &&
        l.find("ERROR: LeakSanitizer") == std::string::npos && l.find("runtime error:") == std::string::npos) {
      continue;
    }
    std::string report = l;
    int frames = 0;
    for (std::size_t j = i + 1; j < all.size() && frames < 8; ++j) {
      if (all[j].find(" #") == std::string::npos) continue;
      report += "\n" + all[j];
      ++frames;
    }
    return report;
  }
  return {};
}

// The last lines of a text, for a failure's detail.
std::string tail(const std::string& text, std::size_t count) {
  const std::vector<std::string> all = lines(text);
  std::string out;
  for (std::size_t i = all.size() > count ? all.size() - count : 0; i < all.size(); ++i) {
    out += (out.empty() ? "" : "\n") + all[i];
  }
  return out;
}

// The steps with "{data}" standing for the data folder.
std::string withDataFolder(std::string steps, const std::string& data) {
  const std::string folder = data.size() > 1 && data.back() == '/' ? data.substr(0, data.size() - 1) : data;
  for (std::size_t at = steps.find("{data}"); at != std::string::npos; at = steps.find("{data}", at + folder.size())) {
    steps.replace(at, 6, folder);
  }
  return steps;
}

std::string scriptFor(const ProgramProfile& profile, Answering answering, std::chrono::seconds limit,
                      const std::string& data) {
  // A walk step waits a sixth of the run's limit for its target, so that a step that can never
  // run ends the run as derailed well before the limit calls it hung.
  std::string script = "timeout " + std::to_string(std::max<long>(5, limit.count() / 6)) + "\n";
  if (answering == Answering::Refuse) {
    for (const char* a : kRefusing) script += std::string("otherwise ") + a + "\n";
  } else {
    for (const char* a : kGoingOn) script += std::string("otherwise ") + a + "\n";
  }
  return withDataFolder(script + profile.walk + "\nmark " + kWalkedMark + "\n" + profile.exit + "\n", data);
}

// Whether a refusing run refused a question that offered to go on.
bool refusedAQuestion(const std::string& log) {
  for (const std::string& l : lines(log)) {
    if (l.rfind("otherwise\t", 0) != 0) continue;
    if (l.find("answer Abort") != std::string::npos || l.find("answer No") != std::string::npos) return true;
  }
  return false;
}

std::string safeName(const std::string& name) {
  std::string out;
  for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ? c : '_';
  return out;
}

std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

class Session {
 public:
  Session(const ProgramProfile& profile, Options options)
      : profile_(profile), options_(std::move(options)), pool_(options_.jobs) {
    std::string tmpl = (fs::temp_directory_path() / "brisko-robustness-XXXXXX").string();
    root_ = std::string(::mkdtemp(tmpl.data())) + "/";
    valid_ = root_ + "valid/";
    fs::create_directories(valid_);
    fs::create_directories(root_ + "home");
    profile_.writeValidFolder(valid_);
    const std::string bin = env("BRISKO_TEST_BIN_DIR");
    executable_ = (bin.empty() ? fs::current_path().string() : bin) + "/" + profile_.program;
    report_.program = profile_.program;
  }
  ~Session() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  HarnessReport run() {
    // The valid folder first: the walk must fit the program before any damage means anything.
    // The variants queue up behind it rather than wait for it, so that its run does not keep
    // the other cores idle; should it fail, they are dropped and their runs count for nothing.
    start(Variant{"", "none"}, Answering::Refuse, true);
    std::vector<Variant> variants = deriveVariants(profile_.files, valid_, options_.plan);
    for (const std::string& name : profile_.extraVariants) {
      if (auto v = parseVariant(name)) variants.push_back(*v);
    }
    for (const Variant& v : variants) {
      if (!options_.only.empty() && !matches(options_.only, v.name())) continue;
      if (!options_.known && isKnown(v, Answering::Refuse)) {
        ++report_.knownSkipped;
        continue;
      }
      start(v, Answering::Refuse, false);
    }
    pool_.wait();
    if (!baselineWalked()) {
      HarnessReport alone;
      alone.program = report_.program;
      alone.baseline = report_.baseline;
      return alone;
    }
    return report_;
  }

 private:
  bool isKnown(const Variant& v, Answering answering) const {
    for (const KnownFault& k : profile_.known) {
      if ((answering == Answering::GoOn || !k.goingOnOnly) && matches(k.pattern, v.name())) return true;
    }
    return false;
  }

  // A copy of the valid folder with the damage done; false when the damage cannot be done.
  bool makeFolder(const Variant& v, const std::string& data, std::string* why) {
    fs::create_directories(data);
    fs::copy(valid_, data, fs::copy_options::recursive);
    if (v.damage == "none") return true;
    return applyDamage(v, profile_.files, data, why);
  }

  void start(const Variant& v, Answering answering, bool baseline) {
    if (abandoned_) return;
    const std::string dir = root_ + "run" + std::to_string(++runs_) + "/";
    const std::string data = dir + "data/";
    for (const char* d : {"programs", "runtime"}) fs::create_directories(dir + d);
    fs::permissions(dir + "runtime", fs::perms::owner_all);
    std::string why;
    if (!makeFolder(v, data, &why)) {
      ++report_.notApplicable;
      finishRun(dir);
      return;
    }
    if (!baseline && answering == Answering::Refuse) ++report_.variants;
    ++report_.runs;
    const FolderSnapshot before = snapshotFolder(data);
    writeFile(dir + "script", scriptFor(profile_, answering, options_.limit, data));

    ProcessSpec spec;
    spec.executable = executable_;
    spec.args = {data};
    spec.env = environmentWith(
        {{"QT_QPA_PLATFORM", "offscreen"},
         {"BRISKO_PROGRAM_DIR", profile_.dataFolderIsProgramFolder ? data : dir + "programs"},
         {"XDG_RUNTIME_DIR", dir + "runtime"},
         {"HOME", profile_.ownHome ? dir + "home" : root_ + "home"},
         {"BRISKO_DIALOG_LOG", dir + "dialog.log"},
         {"BRISKO_UI_SCRIPT", dir + "script"},
         {"BRISKO_PRINT_RECORD", dir + "print.rec"},
         {"LC_ALL", "en_US.UTF-8"}},
        {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"});
    spec.outputFile = dir + "output.txt";
    spec.workingFolder = dir;
    spec.limit = options_.limit;
    // A walk shows a few dozen dialogs; hundreds are the same ones coming back in a loop.
    spec.runaway = [log = dir + "dialog.log"] {
      std::error_code ec;
      const auto size = fs::file_size(log, ec);
      return !ec && size > kRunawayLogBytes ? std::string("the dialogs came back over and over") : std::string();
    };
    pool_.submit(std::move(spec), [this, v, answering, baseline, dir, data, before](const ProcessEnd& end) {
      judge(v, answering, baseline, dir, data, before, end);
    });
  }

  void judge(const Variant& v, Answering answering, bool baseline, const std::string& dir, const std::string& data,
             const FolderSnapshot& before, const ProcessEnd& end) {
    const std::string log = readFile(dir + "dialog.log");
    const std::string output = readFile(dir + "output.txt");
    RunRecord r;
    r.variant = v;
    r.answering = answering;
    const std::string sanitizer = sanitizerReport(output);
    if (end.timedOut) {
      r.outcome = Outcome::Hung;
      r.detail = (end.runaway.empty() ? "no end after " + std::to_string(options_.limit.count()) + " s" : end.runaway) +
                 "; last dialogs:\n" + tail(log, 3);
    } else if (!sanitizer.empty()) {
      r.outcome = Outcome::Sanitized;
      r.detail = sanitizer;
    } else if (end.signal != 0) {
      r.outcome = Outcome::Crashed;
      r.detail = std::string("signal ") + ::strsignal(end.signal) + "; last dialogs:\n" + tail(log, 3) +
                 (output.empty() ? "" : "\noutput:\n" + tail(output, 5));
    } else if (hasLineStarting(log, "script-error")) {
      r.outcome = Outcome::Derailed;
      r.detail = tail(log, 2);
    } else if (hasLineStarting(log, std::string("mark\t") + kWalkedMark)) {
      r.outcome = Outcome::Walked;
    } else {
      r.outcome = Outcome::Ended;
      r.detail = "exit " + std::to_string(end.exitCode) + "; last dialogs:\n" + tail(log, 3);
    }
    if (!end.started) {
      r.outcome = Outcome::Crashed;
      r.detail = "the program could not be started";
    }
    // A derailed program was still going on as the user chose; it may save as it goes. A program
    // that only reads the folder may change nothing, however its run ended.
    if ((r.outcome != Outcome::Walked && r.outcome != Outcome::Derailed) || profile_.readsOnly) {
      r.changes = folderChanges(before, snapshotFolder(data), profile_.outputs);
    }
    if (!options_.reportFile.empty()) {
      std::ofstream(options_.reportFile, std::ios::app)
          << profile_.program << '\t' << v.name() << '\t' << (answering == Answering::Refuse ? "refuse" : "go-on")
          << '\t' << outcomeName(r.outcome) << '\t' << r.changes.size() << '\n';
    }
    if (r.failed() && !options_.keep.empty()) r.kept = keep(r, dir);
    count(r, baseline);
    finishRun(dir);
    if (!baseline && answering == Answering::Refuse && refusedAQuestion(log)) {
      if (!options_.known && isKnown(v, Answering::GoOn)) {
        ++report_.knownSkipped;
      } else {
        start(v, Answering::GoOn, false);
      }
    }
  }

  bool baselineWalked() const { return report_.baseline.outcome == Outcome::Walked && !report_.baseline.failed(); }

  void count(const RunRecord& r, bool baseline) {
    if (baseline) {
      report_.baseline = r;
      if (!baselineWalked()) {
        abandoned_ = true;
        for (const ProcessSpec& dropped : pool_.dropQueued()) finishRun(dropped.workingFolder);
      }
      return;
    }
    switch (r.outcome) {
      case Outcome::Crashed: ++report_.crashes; break;
      case Outcome::Hung: ++report_.hangs; break;
      case Outcome::Sanitized: ++report_.sanitizer; break;
      case Outcome::Derailed: ++report_.derailed; break;
      default: break;
    }
    if (!r.changes.empty()) ++report_.changed;
    if (r.failed()) report_.failures.push_back(r);
    if (r.outcome == Outcome::Derailed) report_.derails.push_back(r);
  }

  // The damaged folder made again beside the script and log of the failing run, with a shell
  // script that starts the program on a fresh copy of it as the harness did.
  std::string keep(const RunRecord& r, const std::string& dir) {
    const std::string to = options_.keep + "/" + profile_.program + "/" + safeName(r.variant.name()) +
                           (r.answering == Answering::GoOn ? "-go-on" : "") + "/";
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::create_directories(to);
    for (const char* f : {"dialog.log", "output.txt"}) fs::copy_file(dir + f, to + f, ec);
    writeFile(to + "script", scriptFor(profile_, r.answering, options_.limit, to + "work/"));
    std::string why;
    makeFolder(r.variant, to + "damaged/", &why);
    writeFile(to + "rerun.sh",
              "#!/bin/sh\n# " + r.variant.name() + " (" + outcomeName(r.outcome) + ")\n"
              "# Starts " + profile_.program + " on a fresh copy of damaged/ with the same script; the dialogs\n"
              "# it shows go to rerun.log.\n"
              "cd \"$(dirname \"$0\")\" && here=$(pwd)\n"
              "chmod -R u+rwX work 2>/dev/null; rm -rf work programs runtime rerun.log\n"
              "cp -a damaged work && mkdir -p programs runtime && chmod 700 runtime\n"
              "exec env QT_QPA_PLATFORM=offscreen BRISKO_PROGRAM_DIR=\"$here/" +
                  (profile_.dataFolderIsProgramFolder ? "work" : "programs") + "\" "
              "XDG_RUNTIME_DIR=\"$here/runtime\" BRISKO_DIALOG_LOG=\"$here/rerun.log\" "
              "BRISKO_UI_SCRIPT=\"$here/script\" BRISKO_PRINT_RECORD=\"$here/print.rec\" LC_ALL=en_US.UTF-8 \\\n  " +
                  shellQuoted(executable_) + " \"$here/work/\"\n");
    fs::permissions(to + "rerun.sh", fs::perms::owner_exec, fs::perm_options::add, ec);
    return to;
  }

  void finishRun(const std::string& dir) {
    undoAccessDamage(dir + "data/");
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  ProgramProfile profile_;
  Options options_;
  ProcessPool pool_;
  std::string root_;
  std::string valid_;
  std::string executable_;
  int runs_ = 0;
  bool abandoned_ = false;  // the valid folder did not walk: nothing more is started
  HarnessReport report_;
};

}  // namespace

const char* outcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Walked: return "walked";
    case Outcome::Ended: return "ended";
    case Outcome::Derailed: return "derailed";
    case Outcome::Crashed: return "crashed";
    case Outcome::Hung: return "hung";
    case Outcome::Sanitized: return "sanitizer report";
  }
  return "?";
}

bool RunRecord::failed() const {
  return outcome == Outcome::Crashed || outcome == Outcome::Hung || outcome == Outcome::Sanitized ||
         !changes.empty();
}

std::string HarnessReport::summary() const {
  std::ostringstream out;
  out << program << ": " << variants << " variants, " << runs << " runs: " << crashes << " crashes, " << hangs
      << " hangs, " << changed << " changed, " << sanitizer << " sanitizer reports; " << derailed << " derailed, "
      << knownSkipped << " runs of known faults skipped, " << notApplicable << " not applicable\n";
  if (baseline.outcome != Outcome::Walked || baseline.failed()) {
    out << "the valid folder does not walk: " << outcomeName(baseline.outcome) << "\n  " << baseline.detail << "\n";
  }
  auto describe = [&out](const RunRecord& r) {
    out << "- " << r.variant.name() << " [" << (r.answering == Answering::Refuse ? "refusing" : "going on")
        << "]: " << outcomeName(r.outcome);
    for (const std::string& c : r.changes) out << "; " << c;
    out << "\n";
    if (!r.detail.empty()) {
      std::istringstream in(r.detail);
      for (std::string l; std::getline(in, l);) out << "    " << l << "\n";
    }
    if (!r.kept.empty()) out << "    kept in " << r.kept << "\n";
  };
  for (const RunRecord& r : failures) describe(r);
  for (const RunRecord& r : derails) describe(r);
  return out.str();
}

HarnessReport runHarness(const ProgramProfile& profile) { return Session(profile, optionsFromEnvironment()).run(); }

}  // namespace brisko::robustness
