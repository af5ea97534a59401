#include "basic/streamed_edits.h"

#include <algorithm>
#include <cstring>

#include "host/file_window.h"
#include "host/write_all.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

constexpr char kEndOfData = '\x1A';
constexpr std::size_t kFlushAt = 256 * 1024;

// The new bytes, written to the file a quarter of a mebibyte at a time.
class Output {
 public:
  explicit Output(int handle) : Handle_(handle) {}
  int Add(std::string_view bytes) {
    if (Error_ != 0) return Error_;
    if (Bytes_.size() + bytes.size() < kFlushAt) {
      Bytes_ += bytes;
      return 0;
    }
    Error_ = WriteAll(Handle_, Bytes_);
    Bytes_.clear();
    if (Error_ == 0) Error_ = WriteAll(Handle_, bytes);
    return Error_;
  }
  int Finish() {
    if (Error_ == 0) Error_ = WriteAll(Handle_, Bytes_);
    Bytes_.clear();
    return Error_;
  }

 private:
  int Handle_;
  Text Bytes_;
  int Error_ = 0;
};

// The offset of the first line_end at or after from and before end, or end.
std::size_t FindByte(FileWindow& window, char byte, std::size_t from, std::size_t end) {
  while (from < end) {
    const std::string_view piece = window.At(from);
    if (piece.empty()) return end;
    const std::size_t count = std::min(piece.size(), end - from);
    if (const void* found = std::memchr(piece.data(), byte, count))
      return from + static_cast<std::size_t>(static_cast<const char*>(found) - piece.data());
    from += count;
  }
  return end;
}

}  // namespace

int SurveyForEdits(int handle, EditSurvey& survey) {
  survey = {};
  FileWindow window(handle);
  Utf8Check utf8;
  bool ended = false;  // by a byte 26
  std::size_t at = 0;
  for (std::string_view piece = window.At(0); !piece.empty(); piece = window.At(at)) {
    utf8.Read(piece);
    const bool cr = piece.find('\r') != std::string_view::npos;
    if (!ended) {
      const std::size_t end = piece.find(kEndOfData);
      const std::string_view data = piece.substr(0, end);
      survey.CrInDosData = survey.CrInDosData || data.find('\r') != std::string_view::npos;
      if (end != std::string_view::npos) {
        ended = true;
        survey.DosDataEnd = at + end;
      }
    }
    survey.CrInSource = survey.CrInSource || cr;
    at += piece.size();
  }
  if (const int error = window.Error()) return error;
  survey.Size = at;
  if (!ended) survey.DosDataEnd = at;
  survey.InUtf8 = utf8.Valid() && utf8.BeyondAscii();
  return 0;
}

namespace {

// ApplyEdits with the edits next hands out, one at a time (a pointer to
// it, null after the last).
template <typename Next>
int ApplyEach(int source, const EditSurvey& survey, Syntax reading, Next&& next, int out,
              bool& applied, std::size_t& dos_edits) {
  applied = false;
  dos_edits = 0;
  const std::size_t data_size = reading == Syntax::kDos ? survey.DosDataEnd : survey.Size;
  const bool cr = reading == Syntax::kDos ? survey.CrInDosData : survey.CrInSource;
  const char line_end = cr ? '\r' : '\n';
  FileWindow window(source);
  Output output(out);
  const auto copy = [&](std::size_t from, std::size_t end) {
    int error = window.Each(from, end, [&](std::string_view piece) { output.Add(piece); });
    return error != 0 ? error : output.Add({});
  };
  std::int64_t line = 1;
  std::size_t line_start = 0;
  std::size_t from = 0;  // the first byte not yet copied
  for (;;) {
    const TextEdit* next_edit = nullptr;
    if (const int error = next(next_edit)) return error;
    if (next_edit == nullptr) break;
    const TextEdit& edit = *next_edit;
    if (edit.Line < 1 || edit.Column < 1 || edit.Line < line) return 0;
    while (line < edit.Line) {
      // The next line starts after the next line end, as LineStarts finds them.
      const std::size_t found = FindByte(window, line_end, line_start, data_size);
      if (const int error = window.Error()) return error;
      if (found == data_size) return 0;  // no such line
      std::size_t next = found + 1;
      if (cr && next < data_size) {
        const std::string_view after = window.At(next);
        if (const int error = window.Error()) return error;
        if (!after.empty() && after[0] == '\n') ++next;
      }
      ++line;
      line_start = next;
    }
    const std::size_t at = line_start + edit.Column - 1;
    if (at < from || at > data_size || edit.Length > data_size - at) return 0;
    if (FindByte(window, '\r', at, at + edit.Length) != at + edit.Length ||
        FindByte(window, '\n', at, at + edit.Length) != at + edit.Length) {
      return window.Error();
    }
    if (const int error = copy(from, at)) return error;
    if (const int error = output.Add(edit.Bytes)) return error;
    from = at + edit.Length;
    if (at < survey.DosDataEnd) ++dos_edits;
  }
  if (const int error = copy(from, survey.Size)) return error;
  if (const int error = output.Finish()) return error;
  applied = true;
  return 0;
}

}  // namespace

int ApplyFedEdits(int source, const EditSurvey& survey, Syntax reading, TextEditFeed& feed, int out,
                  bool& applied, std::size_t& dos_edits) {
  TextEdit edit;
  return ApplyEach(
      source, survey, reading,
      [&](const TextEdit*& next) {
        bool got = false;
        const int error = feed.Next(edit, got);
        next = got ? &edit : nullptr;
        return error;
      },
      out, applied, dos_edits);
}

int ApplyHeldEdits(int source, const EditSurvey& survey, Syntax reading,
                   std::span<const TextEdit* const> edits, int out, bool& applied,
                   std::size_t& dos_edits) {
  std::size_t at = 0;
  return ApplyEach(
      source, survey, reading,
      [&](const TextEdit*& next) {
        next = at < edits.size() ? edits[at++] : nullptr;
        return 0;
      },
      out, applied, dos_edits);
}

}  // namespace quorvane
