#include "basic/edit_spill.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "host/read_bytes.h"
#include "host/write_all.h"

namespace quorvane {

namespace {

// Written a quarter of a mebibyte at a time: a run's memory stays small.
constexpr std::size_t kChunk = 256 * 1024;

void AppendNumber(std::uint64_t number, Text& out) {
  char bytes[sizeof number];
  std::memcpy(bytes, &number, sizeof number);
  out.append(bytes, sizeof number);
}

void AppendPiece(std::string_view piece, Text& out) {
  AppendNumber(piece.size(), out);
  out += piece;
}

// Reads a number at at, moving at past it; false when the bytes end first.
bool TakeNumber(std::string_view bytes, std::size_t& at, std::uint64_t& number) {
  if (bytes.size() - at < sizeof number) return false;
  std::memcpy(&number, bytes.data() + at, sizeof number);
  at += sizeof number;
  return true;
}

bool TakePiece(std::string_view bytes, std::size_t& at, Text& piece) {
  std::uint64_t size = 0;
  if (!TakeNumber(bytes, at, size) || bytes.size() - at < size) return false;
  piece.assign(bytes.substr(at, size));
  at += size;
  return true;
}

}  // namespace

int EditSpill::Create() {
  std::vector<SpillAttempt> tried;
  return File_.Create(tried);
}

int EditSpill::Add(const SpilledEdit& edit) {
  AppendNumber(static_cast<std::uint64_t>(edit.Edit.Line), Buffer_);
  AppendNumber(edit.Edit.Column, Buffer_);
  AppendNumber(edit.Edit.Length, Buffer_);
  AppendPiece(edit.Edit.Bytes, Buffer_);
  AppendPiece(edit.Wrong, Buffer_);
  AppendPiece(edit.Right, Buffer_);
  ++Count_;
  return Buffer_.size() >= kChunk ? Flush() : 0;
}

int EditSpill::Flush() {
  const int error = WriteAll(File_.handle(), Buffer_);
  Buffer_.clear();
  return error;
}

int EditSpill::Rewind() {
  if (!Reading_) {
    if (const int error = Flush()) return error;
    Reading_ = true;
  }
  Buffer_.clear();
  Parsed_ = 0;
  Ended_ = false;
  return RewindFile(File_.handle());
}

bool EditSpill::Parse(SpilledEdit& edit) {
  std::size_t at = Parsed_;
  std::uint64_t line = 0;
  std::uint64_t column = 0;
  std::uint64_t length = 0;
  if (!TakeNumber(Buffer_, at, line) || !TakeNumber(Buffer_, at, column) ||
      !TakeNumber(Buffer_, at, length) || !TakePiece(Buffer_, at, edit.Edit.Bytes) ||
      !TakePiece(Buffer_, at, edit.Wrong) || !TakePiece(Buffer_, at, edit.Right)) {
    return false;
  }
  edit.Edit.Line = static_cast<std::int64_t>(line);
  edit.Edit.Column = column;
  edit.Edit.Length = length;
  Parsed_ = at;
  return true;
}

int EditSpill::Next(SpilledEdit& edit, bool& got) {
  got = false;
  while (!Parse(edit)) {
    if (Ended_) return 0;  // a part of a record left means none: the file is the writer's own
    // Keep what is not parsed yet, and read more after it: a record of a
    // long translation takes as many reads as it needs.
    Buffer_.erase(0, Parsed_);
    Parsed_ = 0;
    const std::size_t kept = Buffer_.size();
    Buffer_.resize(kept + kChunk);
    std::size_t read = 0;
    const int error = ReadBytes(File_.handle(), Buffer_.data() + kept, kChunk, read);
    Buffer_.resize(kept + read);
    if (error != 0) return error;
    if (read == 0) Ended_ = true;
  }
  got = true;
  return 0;
}

int SpilledFeed::Next(TextEdit& edit, bool& got) {
  got = false;
  if (Left_ == 0) return 0;
  if (const int error = Spill_.Next(Read_, got)) return error;
  if (!got) return 0;
  --Left_;
  edit = std::move(Read_.Edit);
  return 0;
}

}  // namespace quorvane
