#include "bench/question_lines.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace velmora_bench {
namespace {

constexpr std::uint64_t kSeed = 0x5eed'1e55'0000'0001;
constexpr int kChoices = 4;
constexpr const char kGap[] = "______";
constexpr const char kSeparator[] = "//";
constexpr const char kLineEnd[] = "\r\n";

// A small linear congruential generator: fixed, portable and fast, which is
// all the benchmark needs from its randomness.
class Lcg {
 public:
  explicit Lcg(std::uint64_t seed) : state_(seed) {}
  std::size_t below(std::size_t bound) {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return static_cast<std::size_t>(state_ >> 33) % bound;
  }

 private:
  std::uint64_t state_;
};

template <typename T, std::size_t N>
const T& pick(Lcg& rng, const T (&items)[N]) {
  return items[rng.below(N)];
}

// One kind of question: its note, as Shift_JIS bytes, and the choice sets
// that fit it.
struct Topic {
  const char* note;
  const char* choice_sets[3][kChoices];
};

const Topic kTopics[] = {
    {"\x8e\x9e\x90\xa7",  // tense
     {{"has finished", "finished", "will finish", "had finished"},
      {"was writing", "writes", "has written", "would write"},
      {"will have left", "leaves", "had left", "is leaving"}}},
    {"\x8c\xea\x9c\x62",  // vocabulary
     {{"arranged", "delivered", "packed", "pressed"},
      {"reserved", "ordered", "renewed", "revised"},
      {"inspected", "expected", "suspected", "respected"}}},
    {"\x91\x4f\x92\x75\x8e\x8c",  // preposition
     {{"in", "on", "at", "by"},
      {"during", "while", "until", "since"},
      {"beside", "besides", "between", "beyond"}}},
    {"\x90\xda\x91\xb1\x8e\x8c",  // conjunction
     {{"although", "because", "unless", "whereas"},
      {"so that", "even if", "as long as", "in case"},
      {"whether", "if only", "now that", "once"}}},
    {"\x8a\xd6\x8c\x57\x8e\x8c",  // relative
     {{"which", "where", "whose", "what"},
      {"whom", "that", "when", "whoever"},
      {"in which", "for whom", "of which", "by whom"}}},
    {"\x91\xe3\x96\xbc\x8e\x8c",  // pronoun
     {{"another", "the other", "others", "each other"},
      {"itself", "themselves", "ourselves", "himself"},
      {"none", "neither", "either", "nobody"}}},
    {"\x95\x73\x92\xe8\x8e\x8c",  // infinitive
     {{"to submit", "submitting", "submit", "submitted"},
      {"to have checked", "checking", "to check", "checked"},
      {"to be told", "telling", "to tell", "told"}}},
    {"\x93\xae\x96\xbc\x8e\x8c",  // gerund
     {{"reviewing", "to review", "review", "reviewed"},
      {"having met", "to meet", "meet", "met"},
      {"being asked", "to ask", "ask", "asked"}}},
    {"\x94\xe4\x8a\x72",  // comparison
     {{"more carefully", "most carefully", "carefully", "careful"},
      {"earlier", "earliest", "early", "as early"},
      {"better", "best", "well", "good"}}},
    {"\x8e\xf3\x93\xae\x91\xd4",  // passive
     {{"was approved", "approved", "has approved", "approving"},
      {"will be shipped", "will ship", "shipping", "ships"},
      {"had been repaired", "had repaired", "repairing", "repairs"}}},
};

// Written as they stand after a lead-in; capitalised when they open a sentence.
const char* const kSubjects[] = {
    "the new manager",           "our supplier in Kobe",
    "several of the engineers",  "the planning committee",
    "Ms. Ishikawa from accounting", "every applicant",
    "the maintenance crew",      "a spokesperson for the airline",
    "the head of the sales team", "most of the volunteers",
};

const char* const kObjects[] = {
    "the quarterly report",        "the shipment of spare parts",
    "the revised contract",        "the guest list for the reception",
    "the budget proposal",         "the safety manual",
    "the survey results",          "the new branch office",
};

// Lead-ins that open some of the sentences.
const char* const kLeadIns[] = {
    "When the order finally arrived, ", "According to the schedule, ",
    "Because the printer was broken, ", "As the director explained yesterday, ",
    "--- Is everything ready? --- Not yet. ",
};

// Phrases that lengthen a sentence towards the length drawn for its line,
// each used at most once; the short ones let a line end close to that length.
const char* const kPhrases[] = {
    " before the end of the month", " at the main office",
    ", according to the memo",      " as soon as possible",
    ", despite the heavy rain",     " for the third time this year",
    " without asking anyone",       " on Friday afternoon",
    " last week",                   " in time",
    " with the help of two interns", " in spite of the delay",
};

// Second sentences, for the longest lines.
const char* const kFollowUps[] = {
    " Please let us know if anything is missing.", " The details will be sent by e-mail.",
    " Nobody expected it to take so long.",        " This was announced at the morning meeting.",
};

const char kLabels[kChoices] = {'A', 'B', 'C', 'D'};

template <std::size_t N>
std::vector<std::string> shuffled(const char* const (&items)[N], Lcg& rng) {
  std::vector<std::string> out(items, items + N);
  for (std::size_t i = N; i > 1; --i) std::swap(out[i - 1], out[rng.below(i)]);
  return out;
}

// Appends pieces to text, in order, while the line is shorter than target;
// a piece that would take the line past kLongestLine is passed over.
void lengthen(std::string& text, const std::vector<std::string>& pieces, std::size_t other_bytes,
              std::size_t target) {
  for (const std::string& piece : pieces) {
    if (other_bytes + text.size() >= target) return;
    if (other_bytes + text.size() + piece.size() <= kLongestLine) text += piece;
  }
}

std::string question_line(int number, Lcg& rng) {
  const Topic& topic = pick(rng, kTopics);
  const auto& choices = topic.choice_sets[rng.below(3)];
  const std::size_t answer = rng.below(kChoices);
  const std::size_t target = kShortestLine + rng.below(kLongestLine - kShortestLine + 1);

  // Everything but the question sentence, so that the line's length is known
  // while the sentence is being lengthened.
  const std::string head = std::to_string(number) + kSeparator;
  std::string tail;
  for (int i = 0; i < kChoices; ++i) tail += std::string(kSeparator) + choices[i];
  tail += std::string(kSeparator) + "(" + kLabels[answer] + ") " + choices[answer];
  tail += std::string(kSeparator) + topic.note + kLineEnd;

  std::string sentence = rng.below(2) == 0 ? pick(rng, kLeadIns) : "";
  std::string subject = pick(rng, kSubjects);
  if (sentence.empty()) subject[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(subject[0])));
  sentence += subject + " " + kGap + " " + pick(rng, kObjects);
  std::string follow_up;
  lengthen(sentence, shuffled(kPhrases, rng), head.size() + tail.size() + 1, target);
  lengthen(follow_up, shuffled(kFollowUps, rng), head.size() + sentence.size() + 1 + tail.size(), target);

  const std::string line = head + sentence + "." + follow_up + tail;
  if (line.size() < kShortestLine || line.size() > kLongestLine) {
    std::fprintf(stderr, "question line %d is %zu bytes, outside %zu to %zu\n", number, line.size(),
                 kShortestLine, kLongestLine);
    std::abort();
  }
  return line;
}

}  // namespace

std::string question_file(int count) {
  Lcg rng(kSeed);
  std::string text;
  for (int number = 1; number <= count; ++number) text += question_line(number, rng);
  return text;
}

}  // namespace velmora_bench
