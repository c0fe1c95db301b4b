/*
 * Derives damaged states from a valid data folder and carries them out on the files of a folder.
 * The damage travels as text such as "truncate:1": deriveVariants composes it from file sizes,
 * record layouts and current field values, and applyDamage parses it again, so a change to the
 * wording must be made in both. Random damage carries its seed in that text, which makes a variant
 * repeatable from its name. Folder and file names are joined without a separator, so a folder must
 * end in a slash. undoAccessDamage gives back permissions afterwards, but not contents.
 */
#include "tests/robustness/damage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <sstream>

namespace brisko::robustness {

namespace fs = std::filesystem;

namespace {

// getline drops an empty last part, so it is added back: "zero:" yields "zero" and "", and is then
// not mistaken for a plain "zero". Empty text yields no parts.
std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) parts.push_back(part);
  if (!text.empty() && text.back() == sep) parts.emplace_back();
  return parts;
}

// The whole text has to be used up: stoll reads "12x" as 12 with two characters used of three,
// which gives nothing. A value too large for the type throws and also gives nothing.
std::optional<std::int64_t> number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::size_t used = 0;
  try {
    const long long v = std::stoll(text, &used);
    if (used != text.size()) return std::nullopt;
    return v;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Flushing before the stream is tested brings out write errors that would otherwise stay hidden
  // in the buffer until the destructor.
  return static_cast<bool>(out.flush());
}

std::int64_t typeMin(int width) {
  return width == 2 ? std::numeric_limits<std::int16_t>::min()
         : width == 4 ? std::numeric_limits<std::int32_t>::min()
                      : std::numeric_limits<std::int64_t>::min();
}

std::int64_t typeMax(int width) {
  return width == 2 ? std::numeric_limits<std::int16_t>::max()
         : width == 4 ? std::numeric_limits<std::int32_t>::max()
                      : std::numeric_limits<std::int64_t>::max();
}

// Reads low byte first, starting from the top byte. The caller must have checked that the field
// lies inside the bytes.
std::int64_t getField(const std::string& bytes, std::size_t at, int width) {
  std::uint64_t u = 0;
  for (int i = width - 1; i >= 0; --i) u = (u << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  // With width 2, FF FF gives 65535; its top bit is set, so the upper 48 bits are filled and the
  // result is -1. Width 8 is left out because it needs no extension and a shift by 64 is
  // undefined.
  if (width < 8 && (u >> (8 * width - 1)) != 0) u |= ~std::uint64_t{0} << (8 * width);  // sign-extend
  return static_cast<std::int64_t>(u);
}

void putField(std::string& bytes, std::size_t at, int width, std::int64_t value) {
  auto u = static_cast<std::uint64_t>(value);
  for (int i = 0; i < width; ++i) {
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(u & 0xFF);
    u >>= 8;
  }
}

// Bytes of a seed; the same seed gives the same bytes on every machine.
std::string randomBytes(std::uint32_t seed, std::size_t count) {
  std::mt19937 engine(seed);
  std::string out(count, '\0');
  // Bytes come straight from the engine, whose sequence the standard fixes; a library distribution
  // could give other values elsewhere.
  for (char& c : out) c = static_cast<char>(engine() & 0xFF);
  return out;
}

const DataFileSpec* specOf(const std::vector<DataFileSpec>& files, const std::string& name) {
  for (const DataFileSpec& s : files) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const CountField* fieldOf(const DataFileSpec& spec, const std::string& name) {
  for (const CountField& f : spec.fields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

// The values a count or index is set to: just outside and at the ends of what the design holds,
// and the ends of its type.
std::vector<std::int64_t> damagingValues(const CountField& f) {
  // A field of width 2 with a max of 12 gets -32768, -1, 0, 12, 13 and 32767. The step past max is
  // left out when max is already the type's end, as it would not fit.
  std::vector<std::int64_t> values = {-1, 0, f.max, typeMin(f.width), typeMax(f.width)};
  if (f.max < typeMax(f.width)) values.push_back(f.max + 1);
  // unique removes only neighbours that are equal, so the values must be sorted first.
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

bool replaceFile(const std::string& path, const std::string& how, std::string* why) {
  std::error_code ec;
  // The old file has to go first, since none of the three replacements can be made over an
  // existing name. An error here is ignored because the next step then fails and reports it.
  fs::remove_all(path, ec);
  bool ok = true;
  if (how == "directory") {
    ok = fs::create_directory(path, ec);
  } else if (how == "fifo") {
    ok = ::mkfifo(path.c_str(), 0644) == 0;
  } else {
    // Any other word ends up here: a link to a device that can be read without ever reaching an
    // end.
    fs::create_symlink("/dev/zero", path, ec);
    ok = !ec;
  }
  if (!ok) *why = "cannot put a " + how + " in place of " + path;
  return ok;
}

// "<name>@<record>=<value>" into its parts; false when it is not one.
bool parseSetting(const std::string& setting, std::string* name, std::int64_t* record, std::int64_t* value) {
  const auto at = setting.find('@');
  const auto eq = setting.find('=');
  if (at == std::string::npos || eq == std::string::npos || eq < at) return false;
  const auto r = number(setting.substr(at + 1, eq - at - 1));
  const auto v = number(setting.substr(eq + 1));
  // Records count from 1. Refusing 0 and less keeps the later "record - 1" from wrapping to a huge
  // offset. The outputs are set only after this check.
  if (!r || !v || *r < 1) return false;
  *name = setting.substr(0, at);
  *record = *r;
  *value = *v;
  return true;
}

// Settings are applied in turn to the bytes in memory. If a later one fails, earlier ones are
// already in there, but the caller then returns without writing, so the file stays as it was.
bool applyField(std::string& bytes, const DataFileSpec& spec, const std::string& settings, std::string* why) {
  for (const std::string& setting : split(settings, ',')) {
    std::string name;
    std::int64_t record = 0;
    std::int64_t value = 0;
    const CountField* field = parseSetting(setting, &name, &record, &value) ? fieldOf(spec, name) : nullptr;
    if (!field) {
      *why = "not a field of " + spec.name + ": " + setting;
      return false;
    }
    // Record 3 of 63-byte records with a field at 10 starts at 2 * 63 + 10 = 136.
    const std::size_t offset = static_cast<std::size_t>(record - 1) * spec.recordLength + field->offset;
    if (offset + static_cast<std::size_t>(field->width) > bytes.size()) {
      *why = spec.name + " has no record " + std::to_string(record);
      return false;
    }
    putField(bytes, offset, field->width, value);
  }
  return true;
}

}  // namespace

std::optional<Variant> parseVariant(const std::string& name) {
  const auto blank = name.find(' ');
  Variant v = blank == std::string::npos ? Variant{"", name} : Variant{name.substr(0, blank), name.substr(blank + 1)};
  if (v.damage.empty() || v.damage.find(' ') != std::string::npos) return std::nullopt;
  // The file may be empty for the folder's own damage and for no other: "zero" alone is refused,
  // and so is a file name before "read-only-folder".
  if (v.file.empty() != (v.damage == "read-only-folder")) return std::nullopt;
  return v;
}

std::vector<Variant> deriveVariants(const std::vector<DataFileSpec>& files, const std::string& validFolder,
                                    const VariantPlan& plan) {
  std::vector<Variant> out;
  // Different rules can arrive at the same damage, as when a two-byte file is cut to 1 and to size
  // - 1. The first one keeps its place in the order.
  std::set<std::string> seen;
  auto add = [&](const std::string& file, const std::string& damage) {
    Variant v{file, damage};
    if (seen.insert(v.name()).second) out.push_back(std::move(v));
  };
  // A sweep covers every whole record and more seeds; without it, the first and last records stand
  // for the rest.
  const bool sweep = plan.sweepSeeds > 0;
  const int seeds = sweep ? plan.sweepSeeds : 1;
  for (const DataFileSpec& spec : files) {
    const std::string path = validFolder + spec.name;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) continue;
    const std::string bytes = readAll(path);
    const std::int64_t size = static_cast<std::int64_t>(bytes.size());
    const auto length = static_cast<std::int64_t>(spec.recordLength);
    const std::int64_t records = length > 0 ? size / length : 0;
    const std::string& f = spec.name;

    // For 100 bytes in records of 20 the cuts are 0, 1, 99 and 90, the last leaving half a record.
    // An empty file gets none.
    for (std::int64_t cut : {std::int64_t{0}, std::int64_t{1}, size - 1, size - length / 2}) {
      if (cut >= 0 && cut < size) add(f, "truncate:" + std::to_string(cut));
    }
    for (std::int64_t more : {std::int64_t{1}, length / 2, length}) {
      if (more > 0) add(f, "extend:" + std::to_string(more));
    }
    // Growing repeats the last whole record, so there must be one. One record past the maximum
    // tests the limit itself.
    if (spec.maxRecords > 1 && records >= 1) {
      add(f, "grow:" + std::to_string(spec.maxRecords + 1));
      if (sweep) add(f, "grow:" + std::to_string(spec.maxRecords));
    }
    if (size > 0) {
      add(f, "zero");
      for (int s = 0; s < (sweep ? seeds : 2); ++s) add(f, "random:" + std::to_string(plan.seed + s));
    }
    std::vector<std::int64_t> damaged = {1, records};
    if (sweep) {
      damaged.clear();
      for (std::int64_t r = 1; r <= records; ++r) damaged.push_back(r);
    }
    if (records >= 2) {
      for (std::int64_t r : damaged) {
        for (int s = 0; s < seeds; ++s) {
          add(f, "random-record:" + std::to_string(r) + ":" + std::to_string(plan.seed + s));
        }
      }
    }
    for (const CountField& field : spec.fields) {
      for (std::int64_t r : damaged) {
        const std::size_t at = static_cast<std::size_t>(r - 1) * spec.recordLength + field.offset;
        // Record 0 turns up when the file is shorter than one record; its offset has wrapped, so
        // it must be skipped before use.
        if (r < 1 || at + static_cast<std::size_t>(field.width) > bytes.size()) continue;
        const std::int64_t current = getField(bytes, at, field.width);
        for (std::int64_t value : damagingValues(field)) {
          // Writing the value already there would leave the file undamaged.
          if (value == current) continue;
          add(f, "field:" + field.name + "@" + std::to_string(r) + "=" + std::to_string(value));
        }
      }
    }
    for (const char* how : {"directory", "fifo", "devzero", "unreadable"}) add(f, how);
  }
  add("", "read-only-folder");
  return out;
}

bool applyDamage(const Variant& variant, const std::vector<DataFileSpec>& files, const std::string& folder,
                 std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  const std::vector<std::string> words = split(variant.damage, ':');
  const std::string& kind = words.empty() ? variant.damage : words[0];
  if (variant.file.empty()) {
    if (kind != "read-only-folder") {
      *why = "not a damage of the folder: " + kind;
      return false;
    }
    return ::chmod(folder.c_str(), 0555) == 0;
  }
  const std::string path = folder + variant.file;
  std::error_code ec;
  // A file replaced by a directory, a fifo or the device link is no longer regular, so a second
  // damage on it is refused.
  if (!fs::is_regular_file(path, ec)) {
    *why = "no file " + path;
    return false;
  }
  // These kinds need neither contents nor a layout, so they are handled before the spec is looked
  // up.
  if (kind == "directory" || kind == "fifo" || kind == "devzero") return replaceFile(path, kind, why);
  if (kind == "unreadable") return ::chmod(path.c_str(), 0) == 0;

  const DataFileSpec* spec = specOf(files, variant.file);
  if (!spec) {
    *why = "no layout for " + variant.file;
    return false;
  }
  std::string bytes = readAll(path);
  const std::size_t length = spec->recordLength;
  // A missing or malformed argument gives nothing, which makes the branch conditions below fail
  // and the text end as "not a damage".
  auto arg = [&words](std::size_t i) { return i < words.size() ? number(words[i]) : std::nullopt; };
  if (kind == "truncate" && arg(1) && *arg(1) >= 0) {
    // The minimum keeps a cut beyond the end from lengthening the file.
    bytes.resize(std::min(bytes.size(), static_cast<std::size_t>(*arg(1))));
  } else if (kind == "extend" && arg(1) && *arg(1) > 0) {
    bytes.append(static_cast<std::size_t>(*arg(1)), '\xFF');
  } else if (kind == "grow" && arg(1) && length > 0 && bytes.size() >= length) {
    // With records of 10 and 25 bytes, the last whole record is bytes 10 to 19. The 5 odd bytes
    // are dropped next, so that the copies start on a record boundary.
    const std::string last = bytes.substr((bytes.size() / length - 1) * length, length);
    bytes.resize(bytes.size() / length * length);
    while (static_cast<std::int64_t>(bytes.size() / length) < *arg(1)) bytes += last;
  } else if (kind == "zero" && words.size() == 1) {
    std::fill(bytes.begin(), bytes.end(), '\0');
  } else if (kind == "random" && arg(1)) {
    bytes = randomBytes(static_cast<std::uint32_t>(*arg(1)), bytes.size());
  } else if (kind == "random-record" && arg(1) && arg(2) && *arg(1) >= 1) {
    const std::size_t at = static_cast<std::size_t>(*arg(1) - 1) * length;
    if (at + length > bytes.size()) {
      *why = variant.file + " has no record " + words[1];
      return false;
    }
    // The replacement has the record's own length, so the records after it do not move.
    bytes.replace(at, length, randomBytes(static_cast<std::uint32_t>(*arg(2)), length));
  } else if (kind == "field" && words.size() == 2) {
    if (!applyField(bytes, *spec, words[1], why)) return false;
  } else {
    *why = "not a damage: " + variant.damage;
    return false;
  }
  return writeAll(path, bytes);
}

// Bits are added, not set, so a directory keeps its execute bit. Errors go to ec and do not stop
// the cleanup.
void undoAccessDamage(const std::string& folder) {
  std::error_code ec;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    // Changing permissions follows a link, so without this skip the change would be tried on the
    // device itself.
    if (entry.is_symlink(ec)) continue;
    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  }
}

}  // namespace brisko::robustness
