/*
 * Sorts the arguments in a single walk during construction, so that the accessors and print_error
 * only look up what it left behind. Operands go to keep_operand and options to take_option, which
 * has find match them against the table; an option's index there is also its index in given_ and
 * values_. An error does not stop the walk, and nothing is printed until print_error is called.
 * print_help needs only the table, not a command line.
 */
#include "lib/base/options.h"

#include <cstring>

namespace velmora {
namespace {

constexpr const char kEndOfOptions[] = "--";
constexpr const char kEndOfOptionsHelp[] = "end the options, for a FILE whose name begins with '-'";
constexpr int kHelpIndent = 2;
constexpr int kHelpGap = 2;  // blanks between the longest name and its help

constexpr OptionEntry kEndOfOptionsEntry{kEndOfOptions, '\0', nullptr, kEndOfOptionsHelp};

// Room for an option's name as --help shows it.
constexpr std::size_t kNameSize = 64;

// The name as --help shows it: "-o, --output DIR", or "    --phone" when
// other entries have a short name, so that the long names line up.
int format_name(const OptionEntry& option, bool any_short, char (&name)[kNameSize]) {
  char short_part[sizeof "-o, "] = "";
  if (option.short_name != '\0') {
    std::snprintf(short_part, sizeof short_part, "-%c, ", option.short_name);
  } else if (any_short) {
    std::snprintf(short_part, sizeof short_part, "    ");
  }
  const int width = std::snprintf(name, sizeof name, "%s%s%s%s", short_part, option.long_name,
                                  option.value_name == nullptr ? "" : " ",
                                  option.value_name == nullptr ? "" : option.value_name);
  // snprintf returns the length the whole name would have had, so a cut name counts as the 63
  // characters it holds.
  return width < static_cast<int>(sizeof name) ? width : static_cast<int>(sizeof name) - 1;
}

}  // namespace

bool is_option(const char* argument) { return argument[0] == '-' && argument[1] != '\0'; }

bool CommandLine::is_end_of_options(const char* argument) { return std::strcmp(argument, kEndOfOptions) == 0; }

// The count is capped so that each index find returns fits given_ and values_; table entries past
// the cap are not matched.
CommandLine::CommandLine(int argc, const char* const* argv, const OptionEntry* table, int count)
    : argv_(argv), argc_(argc), table_(table), count_(count < kMostOptions ? count : kMostOptions) {
  walk([this](const char* operand) { keep_operand(operand); }, [this](int i) { return take_option(i); });
}

void CommandLine::keep_operand(const char* operand) {
  if (operand_count_ < kKeptOperands) operands_[operand_count_] = operand;
  ++operand_count_;
}

bool CommandLine::take_option(int i) {
  const char* attached = nullptr;
  const int option = find(argv_[i], &attached);
  if (option < 0) {
    if (unknown_ == nullptr) unknown_ = argv_[i];
    return false;
  }
  given_[option] = true;
  if (table_[option].value_name == nullptr) return false;
  if (attached != nullptr) {
    values_[option] = attached;
    return false;
  }
  // The next argument is taken whatever it looks like: "--output --help" makes "--help" the value,
  // not an option.
  if (i + 1 < argc_) {
    values_[option] = argv_[i + 1];
    return true;
  }
  if (missing_value_ == nullptr) missing_value_ = &table_[option];
  return false;
}

int CommandLine::find(const char* argument, const char** attached) const {
  *attached = nullptr;
  for (int k = 0; k < count_; ++k) {
    const OptionEntry& option = table_[k];
    const bool takes_value = option.value_name != nullptr;
    if (argument[1] == '-') {
      const std::size_t length = std::strlen(option.long_name);
      if (std::strncmp(argument, option.long_name, length) != 0) continue;
      // Only a full name counts: "--outputs" agrees with "--output" for 8 characters, but the 's'
      // after them sends the search on to the next entry.
      if (argument[length] == '\0') return k;
      if (takes_value && argument[length] == '=') {
        *attached = argument + length + 1;
        return k;
      }
    } else if (option.short_name != '\0' && argument[1] == option.short_name) {
      // Short options cannot be joined: "-hx" matches no 'h' entry without a value, and ends up
      // unknown.
      if (argument[2] == '\0') return k;
      if (takes_value) {
        *attached = argument + 2;
        return k;
      }
    }
  }
  return -1;
}

// For a last argument that lacks its value this says true where take_option says false; the walk
// ends there either way, so both see the same operands.
bool CommandLine::takes_next(const char* argument) const {
  const char* attached = nullptr;
  const int option = find(argument, &attached);
  return option >= 0 && table_[option].value_name != nullptr && attached == nullptr;
}

void CommandLine::print_error(std::FILE* console) const {
  // A value can be missing only at the last argument, so an unknown option, if there is one, came
  // earlier and is reported first.
  if (unknown_ != nullptr) {
    std::fprintf(console, "Unknown option %s\n", unknown_);
  } else if (missing_value_ != nullptr) {
    std::fprintf(console, "%s needs a value: %s %s\n", missing_value_->long_name, missing_value_->long_name,
                 missing_value_->value_name);
  }
}

void CommandLine::print_help(std::FILE* console, const OptionEntry* table, int count) {
  bool any_short = false;
  for (int k = 0; k < count; ++k) any_short = any_short || table[k].short_name != '\0';
  char name[kNameSize];
  // The "--" line is measured too, as it shares the column. If "-o, --output DIR" is widest, at
  // 16, each help text starts after 2 + 16 + 2 characters.
  int widest = format_name(kEndOfOptionsEntry, any_short, name);
  for (int k = 0; k < count; ++k) {
    const int width = format_name(table[k], any_short, name);
    if (width > widest) widest = width;
  }
  std::fputs("Options:\n", console);
  const auto print_entry = [&](const OptionEntry& option) {
    format_name(option, any_short, name);
    std::fprintf(console, "%*s%-*s%s\n", kHelpIndent, "", widest + kHelpGap, name, option.help);
  };
  for (int k = 0; k < count; ++k) print_entry(table[k]);
  print_entry(kEndOfOptionsEntry);
}

}  // namespace velmora
