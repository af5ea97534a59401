#include "fix/unified_diff.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/file_window.h"
#include "text/quoted_name.h"
#include "text/text.h"

namespace quorvane {

namespace {

constexpr std::size_t kContext = 3;

// The lines of bytes, each with its LF; the last may have none.
std::vector<std::string_view> LinesOf(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find('\n'), bytes.size() - 1) + 1;
    lines.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end);
  }
  return lines;
}

void AppendLine(char mark, std::string_view line, Text& out) {
  out += mark;
  out += line;
  if (!line.ends_with('\n')) out += "\n\\ No newline at end of file\n";
}

// A header's line for path: the name as GNU diff writes it and patch reads
// it back, as it is unless it holds a control character (a line end, a
// tab, an escape, a C1 or bidirectional control) or starts with a quote;
// then between quotes in C's form, \n, \t, \\, \" and the other bytes of a
// control character \ooo, so that the name can neither end the header nor
// act on the terminal that shows the diff.
Text HeaderLine(std::string_view path, std::string_view time) {
  Text name;
  bool quoted = path.starts_with('"');
  for (std::size_t at = 0; at < path.size() && !quoted; ++at)
    quoted = ControlCharacterAt(path, at) != 0;
  if (!quoted) {
    name = path;
  } else {
    name = '"';
    for (std::size_t at = 0; at < path.size();) {
      const std::size_t control = ControlCharacterAt(path, at);
      const char byte = path[at];
      if (control == 0) {
        if (byte == '"' || byte == '\\') name += '\\';
        name += byte;
        ++at;
      } else if (byte == '\n' || byte == '\t') {
        name += byte == '\n' ? "\\n" : "\\t";
        ++at;
      } else {
        for (std::size_t i = 0; i < control; ++i, ++at) {
          const auto code = static_cast<unsigned char>(path[at]);
          name += '\\';
          name += static_cast<char>('0' + (code >> 6));
          name += static_cast<char>('0' + ((code >> 3) & 7));
          name += static_cast<char>('0' + (code & 7));
        }
      }
    }
    name += '"';
  }
  return name + "\t" + Text(time) + "\n";
}

// "-FIRST,COUNT" as diff writes it: the count left out when it is 1.
Text RangeText(std::size_t first, std::size_t count) {
  Text text = NumberText(static_cast<std::int64_t>(first + 1));
  if (count != 1) {
    text += ',';
    text += NumberText(static_cast<std::int64_t>(count));
  }
  return text;
}

// The hunk of the lines from first up to end: the changed lines each as
// the old line and then the new one, in runs, as diff gives them.
void AppendHunk(const std::vector<std::string_view>& old_lines,
                const std::vector<std::string_view>& new_lines, std::size_t first, std::size_t end,
                Text& out) {
  const Text range = RangeText(first, end - first);
  out += "@@ -" + range + " +" + range + " @@\n";
  for (std::size_t line = first; line < end;) {
    if (old_lines[line] == new_lines[line]) {
      AppendLine(' ', old_lines[line++], out);
      continue;
    }
    std::size_t run_end = line;
    while (run_end < end && old_lines[run_end] != new_lines[run_end]) ++run_end;
    for (std::size_t at = line; at < run_end; ++at) AppendLine('-', old_lines[at], out);
    for (std::size_t at = line; at < run_end; ++at) AppendLine('+', new_lines[at], out);
    line = run_end;
  }
}

}  // namespace

void AppendUnifiedDiff(std::string_view path, std::string_view time, std::string_view before,
                       std::string_view after, Text& out) {
  const std::vector<std::string_view> old_lines = LinesOf(before);
  const std::vector<std::string_view> new_lines = LinesOf(after);
  std::vector<std::size_t> changed;
  for (std::size_t line = 0; line < old_lines.size(); ++line) {
    if (old_lines[line] != new_lines[line]) changed.push_back(line);
  }
  if (changed.empty()) return;
  const Text header = HeaderLine(path, time);
  out += "--- " + header + "+++ " + header;
  for (std::size_t i = 0; i < changed.size();) {
    const std::size_t first = changed[i] - std::min(changed[i], kContext);
    // Changes whose contexts meet or overlap share a hunk.
    std::size_t last = changed[i];
    while (i + 1 < changed.size() && changed[i + 1] - last <= 2 * kContext + 1) last = changed[++i];
    ++i;
    AppendHunk(old_lines, new_lines, first, std::min(last + kContext + 1, old_lines.size()), out);
  }
}

namespace {

// The end of the line at from, after its LF, or the end of the file.
std::size_t LineEnd(FileWindow& window, std::size_t from) {
  for (;;) {
    const std::string_view piece = window.At(from);
    if (piece.empty()) return from;
    if (const void* found = std::memchr(piece.data(), '\n', piece.size()))
      return from + static_cast<std::size_t>(static_cast<const char*>(found) - piece.data()) + 1;
    from += piece.size();
  }
}

// A line of both files, by its offsets in each.
struct LinePair {
  std::size_t Old = 0;
  std::size_t OldEnd = 0;
  std::size_t New = 0;
  std::size_t NewEnd = 0;
  bool Changed = false;
};

// The lines of the two files, read by offset, and the diff's bytes.
class StreamedDiff {
 public:
  StreamedDiff(int before, int after, const std::function<bool(std::string_view)>& emit)
      : Old_(before), New_(after), Emit_(emit) {}

  // The line that starts at old and at new; false at the end of both.
  bool Read(std::size_t old, std::size_t now, LinePair& pair) {
    pair = {old, LineEnd(Old_, old), now, LineEnd(New_, now), false};
    if (pair.OldEnd == old && pair.NewEnd == now) return false;
    pair.Changed = pair.OldEnd - old != pair.NewEnd - now || !Same(old, now, pair.OldEnd - old);
    return true;
  }

  // Each line from from to end of a file, after mark.
  void AddLines(char mark, FileWindow& window, std::size_t from, std::size_t end) {
    while (from < end && !Stopped_) {
      const std::size_t line_end = LineEnd(window, from);
      Add(std::string_view(&mark, 1));
      Error_ = window.Each(from, line_end, [this](std::string_view piece) { Add(piece); });
      if (Error_ != 0) return;
      const std::string_view last = window.At(line_end - 1);
      if (last.empty() || last[0] != '\n') Add("\n\\ No newline at end of file\n");
      from = line_end;
    }
  }

  void Add(std::string_view bytes) {
    if (Stopped_) return;
    Out_ += bytes;
    if (Out_.size() >= kPiece) Flush();
  }

  void Flush() {
    if (!Stopped_ && !Out_.empty() && !Emit_(Out_)) Stopped_ = true;
    Out_.clear();
  }

  int Error() const { return Error_ != 0 ? Error_ : std::max(Old_.Error(), New_.Error()); }
  bool Stopped() const { return Stopped_ || Error() != 0; }

  FileWindow Old_;
  FileWindow New_;

 private:
  static constexpr std::size_t kPiece = 256 * 1024;

  bool Same(std::size_t old, std::size_t now, std::size_t count) {
    while (count > 0) {
      const std::string_view a = Old_.At(old);
      const std::string_view b = New_.At(now);
      const std::size_t n = std::min({a.size(), b.size(), count});
      if (n == 0 || std::memcmp(a.data(), b.data(), n) != 0) return false;
      old += n;
      now += n;
      count -= n;
    }
    return true;
  }

  const std::function<bool(std::string_view)>& Emit_;
  Text Out_;
  bool Stopped_ = false;
  int Error_ = 0;
};

}  // namespace

int EmitUnifiedDiff(std::string_view path, std::string_view time, int before, int after,
                    const std::function<bool(std::string_view)>& emit) {
  StreamedDiff diff(before, after, emit);
  bool headed = false;
  // The starts of up to kContext unchanged lines before the line at hand.
  std::vector<std::pair<std::size_t, std::size_t>> context;
  std::size_t line = 0;
  LinePair pair;
  for (std::size_t old = 0, now = 0; !diff.Stopped() && diff.Read(old, now, pair);) {
    if (!pair.Changed) {
      if (context.size() == kContext) context.erase(context.begin());
      context.emplace_back(old, now);
      old = pair.OldEnd;
      now = pair.NewEnd;
      ++line;
      continue;
    }
    const std::size_t first = line - context.size();
    if (!context.empty()) std::tie(old, now) = context.front();
    context.clear();
    // The hunk's end: changes whose contexts meet or overlap share it.
    std::size_t last = line;
    std::size_t seen = line + 1;  // lines known to be there
    for (LinePair ahead = pair; seen - last <= 2 * kContext + 1 && !diff.Stopped(); ++seen) {
      if (!diff.Read(ahead.OldEnd, ahead.NewEnd, ahead)) break;
      if (ahead.Changed) last = seen;
    }
    if (diff.Stopped()) break;
    const std::size_t end = std::min(last + kContext + 1, seen);
    if (!headed) {
      const Text header = HeaderLine(path, time);
      diff.Add("--- " + header + "+++ " + header);
      headed = true;
    }
    const Text range = RangeText(first, end - first);
    diff.Add("@@ -" + range + " +" + range + " @@\n");
    for (line = first; line < end && !diff.Stopped();) {
      diff.Read(old, now, pair);
      if (!pair.Changed) {
        diff.AddLines(' ', diff.Old_, old, pair.OldEnd);
        old = pair.OldEnd;
        now = pair.NewEnd;
        ++line;
        continue;
      }
      const std::size_t run_old = old;
      const std::size_t run_new = now;
      while (line < end && diff.Read(old, now, pair) && pair.Changed) {
        old = pair.OldEnd;
        now = pair.NewEnd;
        ++line;
      }
      diff.AddLines('-', diff.Old_, run_old, old);
      diff.AddLines('+', diff.New_, run_new, now);
    }
  }
  diff.Flush();
  return diff.Error();
}

}  // namespace quorvane
