#include "suggest/sound_key.h"

namespace quorvane {

namespace {

bool IsVowel(char byte) {
  return byte == 'a' || byte == 'e' || byte == 'i' || byte == 'o' || byte == 'u';
}

// The letters of word alone, a silent first letter of kn, gn, pn, wr and
// ps left off.
Text Letters(std::string_view word) {
  Text letters;
  for (const char byte : word) {
    // A letter repeated sounds once (but cc, as in accent).
    if (byte < 'a' || byte > 'z' || (!letters.empty() && letters.back() == byte && byte != 'c'))
      continue;
    letters += byte;
  }
  const std::string_view start = std::string_view(letters).substr(0, 2);
  if (start == "kn" || start == "gn" || start == "pn" || start == "wr" || start == "ps")
    letters.erase(0, 1);
  if (start == "wh") letters.erase(1, 1);
  return letters;
}

}  // namespace

Text SoundKey(std::string_view word) {
  const Text s = Letters(word);
  Text key;
  const auto at = [&](std::size_t i) { return i < s.size() ? s[i] : '\0'; };
  const auto put = [&](char code) {
    if (key.empty() || key.back() != code) key += code;
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const char next = at(i + 1);
    switch (c) {
      case 'a':
      case 'e':
      case 'i':
      case 'o':
      case 'u':
        if (i == 0) put('a');
        break;
      case 'b':
        if (!(i + 1 == s.size() && i > 0 && s[i - 1] == 'm')) put('b');
        break;
      case 'c':
        if (next == 'h') {
          put('x');
          ++i;
        } else if (next == 'i' && at(i + 2) == 'a') {
          put('x');
        } else if (next == 'i' || next == 'e' || next == 'y') {
          put('s');
        } else {
          put('k');
        }
        break;
      case 'd':
        put(next == 'g' && (at(i + 2) == 'e' || at(i + 2) == 'i' || at(i + 2) == 'y') ? 'j' : 't');
        break;
      case 'g':
        if (next == 'h' && i + 2 < s.size() && !IsVowel(at(i + 2))) {
          ++i;  // silent, as in night
        } else if (next == 'h' && i + 2 >= s.size()) {
          ++i;  // as in though
        } else if (next == 'n' && i + 2 >= s.size()) {
          // silent, as in sign
        } else {
          put(next == 'e' || next == 'i' || next == 'y' ? 'j' : 'k');
        }
        break;
      case 'h':
        if (IsVowel(next) && (i == 0 || !IsVowel(s[i - 1]))) put('h');
        break;
      case 'k':
        if (i == 0 || s[i - 1] != 'c') put('k');
        break;
      case 'p':
        if (next == 'h') {
          put('f');
          ++i;
        } else {
          put('p');
        }
        break;
      case 'q':
        put('k');
        if (next == 'u') {
          put('w');
          ++i;
        }
        break;
      case 's':
        if (next == 'h') {
          put('x');
          ++i;
        } else if (next == 'i' && (at(i + 2) == 'o' || at(i + 2) == 'a')) {
          put('x');
        } else {
          put('s');
        }
        break;
      case 't':
        if (next == 'i' && (at(i + 2) == 'o' || at(i + 2) == 'a')) {
          put('x');
        } else if (next == 'h') {
          put('0');
          ++i;
        } else if (!(next == 'c' && at(i + 2) == 'h')) {
          put('t');
        }
        break;
      case 'v':
        put('f');
        break;
      case 'w':
      case 'y':
        if (IsVowel(next)) put(c);
        break;
      case 'x':
        put('k');
        put('s');
        break;
      case 'z':
        put('s');
        break;
      default:
        put(c);
    }
  }
  return key;
}

}  // namespace quorvane
