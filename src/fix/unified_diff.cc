#include "fix/unified_diff.h"

#include <algorithm>
#include <vector>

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
  const Text header = Text(path) + "\t" + Text(time) + "\n";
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

}  // namespace quorvane
