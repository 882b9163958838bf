// Which choice an answer names: the rule that velmora-check checks answers
// by and that study pages judge a learner's choice by, so the two agree.
#ifndef VELMORA_LIB_INPUT_ANSWER_CHOICE_H_
#define VELMORA_LIB_INPUT_ANSWER_CHOICE_H_

namespace velmora {

// The choice, 0 for (A) to 3 for (D), that the answer [begin, end), given
// without blanks at either end, begins with, in any of the forms a teacher
// may write a label in: "(B)" in either case, a bare capital "B" alone or
// before a blank, ")" or ".", and each of these with the full-width letters
// and brackets of Shift_JIS ("Ｂ", "（Ｂ）"). -1 when it begins otherwise.
int answer_choice(const char* begin, const char* end);

}  // namespace velmora

#endif  // VELMORA_LIB_INPUT_ANSWER_CHOICE_H_
