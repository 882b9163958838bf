// Reading a command line against a program's table of options. velmora and
// velmora-check read theirs with the same rules:
//   - options may stand before or after the operands (the file names);
//   - "--" ends the options, so that a file name may begin with '-', and a
//     lone "-" is an operand;
//   - an option with a value takes it as "--output DIR", "--output=DIR",
//     "-o DIR" or "-oDIR";
//   - an unknown option or a missing value is an error whatever else is
//     given, and the first one found is the one reported.
#ifndef VELMORA_LIB_BASE_OPTIONS_H_
#define VELMORA_LIB_BASE_OPTIONS_H_

#include <cstdio>

namespace velmora {

// One entry of a program's table of options.
struct OptionEntry {
  const char* long_name;   // with its dashes: "--output"
  char short_name;         // 'o' for "-o", or '\0' for none
  const char* value_name;  // "DIR" for an option that takes a value, else nullptr
  const char* help;        // its line in --help, after the name
};

// The two entries every program's table has, in its own order.
constexpr OptionEntry kHelpOption{"--help", 'h', nullptr, "print this help and exit"};
constexpr OptionEntry kVersionOption{"--version", '\0', nullptr, "print the version and exit"};

// Whether argument is an option: it begins with '-' and is more than a
// lone "-", which names a file.
bool is_option(const char* argument);

// A command line read against a table. It keeps pointers into argv and the
// table, which must outlive it; nothing is copied or allocated.
class CommandLine {
 public:
  static constexpr int kMostOptions = 16;  // entries a table may have

  // Reads argv[1] to argv[argc - 1] against the count options of table.
  CommandLine(int argc, const char* const* argv, const OptionEntry* table, int count);

  // True when an option was not known or lacks its value; print_error()
  // then says which.
  bool has_error() const { return unknown_ != nullptr || missing_value_ != nullptr; }
  // One line, "Unknown option -x" or "--output needs a value: --output DIR".
  void print_error(std::FILE* console) const;

  // Whether the option at index option of the table was given, and its
  // value (the last one given), or nullptr.
  bool given(int option) const { return given_[option]; }
  const char* value(int option) const { return values_[option]; }

  // The operands in order: operand_count() of them, the first two by
  // operand(0) and operand(1) (nullptr past the last), all of them by
  // for_each_operand(on_operand), which calls on_operand(argument) for each.
  int operand_count() const { return operand_count_; }
  const char* operand(int k) const { return k < kKeptOperands ? operands_[k] : nullptr; }
  template <typename OnOperand>
  void for_each_operand(OnOperand on_operand) const;

  // Prints "Options:" and one aligned line for each entry of the table, then
  // the line for "--".
  static void print_help(std::FILE* console, const OptionEntry* table, int count);

 private:
  static constexpr int kKeptOperands = 2;  // enough for a program of one file to tell a second

  // Whether argument is "--", which ends the options.
  static bool is_end_of_options(const char* argument);

  // The entry of the table that argument names ("--output", "--output=DIR",
  // "-o" or "-oDIR"), or -1; *attached is set to the value written into the
  // argument itself, or nullptr.
  int find(const char* argument, const char** attached) const;
  // Whether argument, an option, takes the next argument as its value.
  bool takes_next(const char* argument) const;
  // What the reading does with an operand and with the option at argv_[i];
  // take_option returns whether it took argv_[i + 1] as the option's value.
  void keep_operand(const char* operand);
  bool take_option(int i);
  // The one walk through argv_ that both the reading and for_each_operand
  // make, so that they cannot disagree on what is an operand: calls
  // on_operand(argument) for each operand and on_option(i) for each option
  // at argv_[i] but "--", which returns whether it took argv_[i + 1] as its
  // value.
  template <typename OnOperand, typename OnOption>
  void walk(OnOperand on_operand, OnOption on_option) const;

  const char* const* argv_;
  int argc_;
  const OptionEntry* table_;
  int count_;
  bool given_[kMostOptions] = {};
  const char* values_[kMostOptions] = {};
  const char* unknown_ = nullptr;               // the first unknown option
  const OptionEntry* missing_value_ = nullptr;  // the first option given without its value
  int operand_count_ = 0;
  const char* operands_[kKeptOperands] = {};
};

template <typename OnOperand, typename OnOption>
void CommandLine::walk(OnOperand on_operand, OnOption on_option) const {
  bool options_ended = false;
  for (int i = 1; i < argc_; ++i) {
    const char* argument = argv_[i];
    if (options_ended || !is_option(argument)) {
      on_operand(argument);
    } else if (is_end_of_options(argument)) {
      options_ended = true;
    } else if (on_option(i)) {
      ++i;
    }
  }
}

template <typename OnOperand>
void CommandLine::for_each_operand(OnOperand on_operand) const {
  walk(on_operand, [this](int i) { return takes_next(argv_[i]); });
}

}  // namespace velmora

#endif  // VELMORA_LIB_BASE_OPTIONS_H_
