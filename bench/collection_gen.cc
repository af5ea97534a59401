// quorvane_collection FOLDER [COUNT [RARE]]: writes COUNT (730) generated
// BASIC programs, PROG0001.BAS and on, into FOLDER, for the spell check's
// benchmark: a collection of the shape old program archives have.
//
// Each program is a few hundred numbered lines: PRINT and INPUT lines with
// English text, assignments of string literals, comments with "'" and REM,
// plain code, and now and then a line continued with "_". The text draws
// on a vocabulary of common words and their forms, with one word in about
// forty misspelled and one in RARE (500) made up, names and numbers among
// them, and a few literals in CP437 or UTF-8. The made-up words give the
// collection most of its distinct words, and so set how much of a run
// Hunspell's own answers take (bench/RESULTS.md has the figures for some
// values of RARE). Most programs have CR LF line ends, some LF.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kCommon[] = {
    "the",      "of",       "and",      "to",           "in",      "is",       "you",
    "that",     "it",       "he",       "was",          "for",     "on",       "are",
    "as",       "with",     "his",      "they",         "at",      "be",       "this",
    "have",     "from",     "or",       "one",          "had",     "by",       "word",
    "but",      "not",      "what",     "all",          "were",    "we",       "when",
    "your",     "can",      "said",     "there",        "use",     "an",       "each",
    "which",    "she",      "do",       "how",          "their",   "if",       "will",
    "up",       "other",    "about",    "out",          "many",    "then",     "them",
    "these",    "so",       "some",     "her",          "would",   "make",     "like",
    "him",      "into",     "time",     "has",          "look",    "two",      "more",
    "write",    "go",       "see",      "number",       "no",      "way",      "could",
    "people",   "my",       "than",     "first",        "water",   "been",     "call",
    "who",      "oil",      "its",      "now",          "find",    "long",     "down",
    "day",      "did",      "get",      "come",         "made",    "may",      "part",
    "enter",    "name",     "score",    "game",         "player",  "level",    "press",
    "key",      "continue", "again",    "wrong",        "answer",  "correct",  "total",
    "value",    "file",     "record",   "error",        "please",  "select",   "option",
    "menu",     "screen",   "print",    "list",         "save",    "load",     "disk",
    "drive",    "program",  "data",     "table",        "month",   "year",     "balance",
    "account",  "interest", "payment",  "amount",       "price",   "customer", "address",
    "phone",    "report",   "monster",  "treasure",     "dungeon", "sword",    "magic",
    "castle",   "door",     "north",    "south",        "east",    "west",     "room",
    "dark",     "light",    "gold",     "silver",       "dragon",  "wizard",   "potion",
    "strength", "health",   "attack",   "defend",       "escape",  "winner",   "loser",
    "computer", "random",   "guess",    "higher",       "lower",   "between",  "hundred",
    "thousand", "letter",   "question", "quiz",         "capital", "country",  "planet",
    "distance", "speed",    "weight",   "temperature",  "degrees", "inches",   "centimeters",
    "result",   "average",  "maximum",  "minimum",      "student", "teacher",  "class",
    "grade",    "test",     "lesson",   "practice",     "music",   "note",     "song",
    "play",     "stop",     "start",    "finish",       "ready",   "done",     "thank",
    "goodbye",  "hello",    "welcome",  "instructions", "rules",   "move",     "board",
    "piece",    "card",     "deck",     "shuffle",      "deal",    "hand",     "bet",
    "money",    "bank",     "loan",     "rate",         "graph",   "chart",    "draw",
    "color",    "circle",   "line",     "point",        "picture", "sound",    "beep",
    "timer",    "clock",    "date",     "week",         "today",   "tomorrow", "yesterday",
    "don't",    "can't",    "it's",     "you're",       "won't",   "isn't",    "let's",
    "that's",   "there's",  "doesn't",
};

constexpr std::string_view kCode[] = {
    "FOR I = 1 TO N",
    "NEXT I",
    "GOSUB 1000",
    "RETURN",
    "X = X + 1",
    "IF A > B THEN 200",
    "DIM A$(100), B(50)",
    "CLS",
    "GOTO 100",
    "Y% = INT(RND * 6) + 1",
    "T# = T# * 1.05",
    "OPEN \"O\", #1, F$",
    "CLOSE #1",
    "LOCATE 10, 5",
    "COLOR 14, 1",
    "WHILE K$ = \"\"",
    "WEND",
    "ON N GOSUB 300, 400, 500",
    "S! = S! + V!(I)",
    "END",
};

class Random {
 public:
  explicit Random(std::uint64_t seed) : State_(seed) {}
  std::uint64_t Next() {  // xorshift64*
    State_ ^= State_ >> 12;
    State_ ^= State_ << 25;
    State_ ^= State_ >> 27;
    return State_ * 2685821657736338717ULL;
  }
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
  bool OneIn(std::size_t n) { return Below(n) == 0; }

 private:
  std::uint64_t State_;
};

// A made-up word of two to four syllables: the names of people, places and
// things that give a collection most of its distinct words.
std::string MadeUp(Random& random) {
  constexpr std::string_view kSyllables[] = {"ka",  "lor", "mi",  "tha", "ben", "dru", "sel",
                                             "vo",  "rin", "gal", "que", "zor", "pel", "an",
                                             "ith", "mur", "dos", "fen", "wy",  "tor"};
  std::string word;
  for (std::size_t n = 2 + random.Below(3); n > 0; --n)
    word += kSyllables[random.Below(std::size(kSyllables))];
  word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

// A word of the vocabulary, now and then in another form, misspelled, made
// up, or a name or a number, as program text has them.
std::string Word(Random& random, std::size_t rare) {
  if (random.OneIn(rare)) return MadeUp(random);
  std::string word(kCommon[random.Below(std::size(kCommon))]);
  switch (random.Below(40)) {
    case 0: {  // a misspelling: two letters swapped, or one doubled
      if (word.size() > 3) {
        const std::size_t at = 1 + random.Below(word.size() - 2);
        if (random.OneIn(2)) {
          std::swap(word[at], word[at + 1]);
        } else {
          word.insert(at, 1, word[at]);
        }
      }
      break;
    }
    case 1:
      return "A$";
    case 2:
      return std::to_string(random.Below(1000));
    case 3:
      return word + "s";
    case 4:
      return word + "ing";
    case 5:
      word[0] = static_cast<char>(word[0] - 'a' + 'A');
      break;
    case 6:
      for (char& c : word) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      break;
  }
  return word;
}

std::string Sentence(Random& random, std::size_t rare, std::size_t words) {
  std::string text;
  for (std::size_t i = 0; i < words; ++i) {
    if (i > 0) text += random.OneIn(8) ? ", " : " ";
    text += Word(random, rare);
  }
  if (random.OneIn(3)) text += random.OneIn(2) ? "." : "?";
  return text;
}

// A literal's text in one of the code pages old programs were written in.
std::string Accented(Random& random, std::size_t rare) {
  const bool cp437 = random.OneIn(2);
  const std::string_view words[] = {cp437 ? "Gr\x94\xe1"
                                            "e"
                                          : "Gr\xc3\xb6\xc3\x9f"
                                            "e",
                                    cp437 ? "caf\x82" : "caf\xc3\xa9",
                                    cp437 ? "na\x8bve" : "na\xc3\xafve"};
  return std::string(words[random.Below(3)]) + " " + Sentence(random, rare, 3);
}

std::string Line(Random& random, std::size_t rare, std::string_view end) {
  switch (random.Below(12)) {
    case 0:
    case 1:
    case 2:
      return "PRINT \"" + Sentence(random, rare, 2 + random.Below(9)) + "\"";
    case 3:
      return "INPUT \"" + Sentence(random, rare, 2 + random.Below(5)) + "\"; N$";
    case 4:
      return "M$ = \"" + Sentence(random, rare, 1 + random.Below(4)) + "\": PRINT M$";
    case 5:
      return "REM " + Sentence(random, rare, 2 + random.Below(8));
    case 6:
      return std::string(kCode[random.Below(std::size(kCode))]) + " ' " +
             Sentence(random, rare, 1 + random.Below(6));
    case 7:
      return "PRINT \"" + Sentence(random, rare, 2 + random.Below(5)) + "\" + _" +
             std::string(end) + "  \"" + Sentence(random, rare, 1 + random.Below(4)) + "\"";
    case 8:
      if (random.OneIn(6)) return "PRINT \"" + Accented(random, rare) + "\"";
      [[fallthrough]];
    default:
      return std::string(kCode[random.Below(std::size(kCode))]);
  }
}

std::string Program(Random& random, std::size_t rare) {
  const std::string end = random.OneIn(8) ? "\n" : "\r\n";
  std::string text;
  const std::size_t lines = 80 + random.Below(400);
  for (std::size_t i = 1; i <= lines; ++i)
    text += std::to_string(i * 10) + " " + Line(random, rare, end) + end;
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fputs("usage: quorvane_collection FOLDER [COUNT [RARE]]\n", stderr);
    return 2;
  }
  const std::string folder = argv[1];
  const long count = argc > 2 ? std::atol(argv[2]) : 730;
  const long rare = argc > 3 ? std::atol(argv[3]) : 500;
  if (count < 0 || rare < 1) {
    std::fputs("quorvane_collection: COUNT and RARE are whole numbers, RARE at least 1\n", stderr);
    return 2;
  }
  Random random(20261223);
  for (long i = 1; i <= count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/PROG%04ld.BAS", i);
    const std::string path = folder + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const std::string text = Program(random, static_cast<std::size_t>(rare));
    if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
        std::fclose(file) != 0) {
      std::perror(path.c_str());
      return 1;
    }
  }
  return 0;
}
