#include "lib/input/answer_choice.h"

#include "lib/input/question_record.h"

namespace velmora {
namespace {

constexpr unsigned char kFullWidthLead = 0x82;         // Shift_JIS Ａ to Ｚ and ａ to ｚ
constexpr unsigned char kFullWidthCapitalA = 0x60;     // Ａ is 82 60
constexpr unsigned char kFullWidthSmallA = 0x81;       // ａ is 82 81
constexpr unsigned char kFullWidthBracketLead = 0x81;  // （ is 81 69, ） is 81 6A, 　 is 81 40
constexpr unsigned char kFullWidthOpen = 0x69;
constexpr unsigned char kFullWidthClose = 0x6A;
constexpr unsigned char kIdeographicSpace = 0x40;

// Reads one mark of a label at *p, before end, and moves past it.
class LabelReader {
 public:
  LabelReader(const char* begin, const char* end) : p_(begin), end_(end) {}

  bool at_end() const { return p_ == end_; }

  // An opening bracket, "(" or "（".
  bool open() { return take('(') || take_pair(kFullWidthBracketLead, kFullWidthOpen); }
  bool close() { return take(')') || take_pair(kFullWidthBracketLead, kFullWidthClose); }

  // A letter A to D, small ones too when small is true: its choice, or -1.
  int letter(bool small) {
    if (at_end()) return -1;
    const auto c = static_cast<unsigned char>(*p_);
    if (c >= 'A' && c < 'A' + kChoices) return advance(1, c - 'A');
    if (small && c >= 'a' && c < 'a' + kChoices) return advance(1, c - 'a');
    if (c != kFullWidthLead || end_ - p_ < 2) return -1;
    const auto trail = static_cast<unsigned char>(p_[1]);
    if (trail >= kFullWidthCapitalA && trail < kFullWidthCapitalA + kChoices)
      return advance(2, trail - kFullWidthCapitalA);
    if (small && trail >= kFullWidthSmallA && trail < kFullWidthSmallA + kChoices)
      return advance(2, trail - kFullWidthSmallA);
    return -1;
  }

  // What may follow a bare letter: the end, a blank, ")" or ".", or their
  // full-width forms.
  bool at_label_end() const {
    if (at_end() || is_blank(*p_) || *p_ == ')' || *p_ == '.') return true;
    if (static_cast<unsigned char>(*p_) != kFullWidthBracketLead || end_ - p_ < 2) return false;
    const auto trail = static_cast<unsigned char>(p_[1]);
    return trail == kIdeographicSpace || trail == kFullWidthClose;
  }

 private:
  bool take(char c) {
    if (at_end() || *p_ != c) return false;
    ++p_;
    return true;
  }
  bool take_pair(unsigned char lead, unsigned char trail) {
    if (end_ - p_ < 2 || static_cast<unsigned char>(p_[0]) != lead || static_cast<unsigned char>(p_[1]) != trail)
      return false;
    p_ += 2;
    return true;
  }
  int advance(int bytes, int choice) {
    p_ += bytes;
    return choice;
  }

  const char* p_;
  const char* end_;
};

}  // namespace

int answer_choice(const char* begin, const char* end) {
  LabelReader label(begin, end);
  if (label.open()) {
    const int choice = label.letter(true);
    return choice >= 0 && label.close() ? choice : -1;
  }
  const int choice = label.letter(false);
  return choice >= 0 && label.at_label_end() ? choice : -1;
}

}  // namespace velmora
