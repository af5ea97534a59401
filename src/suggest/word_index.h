// The words of the dictionaries, found by their letters: every word
// within two edits of a typed word (symmetric deletion: each word's first
// letters are kept with every string that dropping one or two of them
// leaves, so that a typed word meets its words through the strings its own
// drops leave, and the words met are measured), every word that sounds as
// it does, and a word as it is written. Built once a run, its parts in
// threads of their own, or read from the bytes a file keeps of one made
// before; its memory is some bytes a word and some a string of dropped
// letters.
#ifndef QUORVANE_SUGGEST_WORD_INDEX_H_
#define QUORVANE_SUGGEST_WORD_INDEX_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace quorvane {

using WordId = std::uint32_t;

class WordIndex {
 public:
  // words: a line each, in the case the dictionaries write them, in any
  // order, any of them more than once; a word in lower case is kept before
  // one that differs from it in case alone. meanwhile, if given, is called
  // with the index once its words can be found and their tiers raised,
  // while its index of drops is still being made in another thread.
  // When stop, if given, becomes true, the making stops between its steps
  // and leaves an index no look-up may use.
  explicit WordIndex(const Text& words, const std::function<void(WordIndex&)>& meanwhile = {},
                     const std::atomic<bool>* stop = nullptr);
  ~WordIndex();
  WordIndex(WordIndex&&) noexcept;
  WordIndex& operator=(WordIndex&&) noexcept;

  // The index's arrays as bytes, one part each, in the order FromParts
  // takes them, to be kept in a file.
  std::vector<std::string_view> Parts() const;
  // The index those parts make, the parts being views of bytes, which it
  // keeps; none when they do not make a whole index (a file cut short,
  // made by another version or changed), so that no look-up can go
  // outside them.
  static std::optional<WordIndex> FromParts(std::span<const std::string_view> parts,
                                            std::shared_ptr<const void> bytes);
  static constexpr std::size_t kParts = 11;

  std::size_t size() const { return Tiers_.size(); }
  // The word in lower case.
  std::string_view Key(WordId id) const;
  // The word as the dictionary writes it.
  std::string_view Form(WordId id) const;
  // How common the word is, 0 (rare or unknown) and up.
  std::uint8_t Tier(WordId id) const { return Tiers_[id]; }
  // Only of an index made here, not read.
  void RaiseTier(WordId id, std::uint8_t tier);

  // The word whose key is key.
  std::optional<WordId> Find(std::string_view key) const;
  // Find of each key, into found (as many): the words of a list are found
  // some at a time, their places in the index fetched together.
  void FindEach(std::span<const std::string_view> keys,
                std::span<std::optional<WordId>> found) const;
  // Adds to near the words within two edits of key (lower case).
  void Near(std::string_view key, std::vector<WordId>& near) const;
  // Adds to alike at most most words whose sound key is that of key.
  void SoundsLike(std::string_view key, std::size_t most, std::vector<WordId>& alike) const;

  // The bytes the index holds.
  std::size_t Bytes() const;

  // How many words and groups it holds, for the benchmarks.
  std::size_t Groups() const { return Groups_.size() - 1; }

 private:
  WordIndex() = default;
  void MakeDrops(const std::atomic<bool>* stop);
  void ViewStorage();
  bool Whole() const;

  // The arrays as made here; none for an index read from bytes.
  struct Storage;
  std::unique_ptr<Storage> Storage_;
  std::shared_ptr<const void> Bytes_;  // those read from

  std::string_view Keys_;                      // one after another
  std::span<const std::uint32_t> Starts_;      // of each key, and the end
  std::string_view Forms_;                     // of the words whose form is not their key
  std::span<const std::uint32_t> FormStarts_;  // of each form, and the end; empty: the key
  std::span<const std::uint8_t> Tiers_;
  std::span<const WordId> Table_;  // open addressing by key: id + 1, 0 free
  // The words are in order of their keys, so that those that share their
  // first kPrefix letters make a group: where each group starts.
  std::span<const WordId> Groups_;
  // The groups by the strings their first letters leave with none, one
  // or two dropped, in buckets by the string's hash: the groups of bucket
  // b are DropGroups_[DropStarts_[b]] up to DropGroups_[DropStarts_[b + 1]]
  // (a bucket holds the groups of every string of its hash).
  std::span<const std::uint32_t> DropStarts_;
  std::span<const std::uint32_t> DropGroups_;
  std::span<const std::uint32_t> Letters_;  // of each word: the letters a to z it holds, a bit each
  // (hash of a sound key) << 32 | word, in order.
  std::span<const std::uint64_t> Sounds_;
};

}  // namespace quorvane

#endif  // QUORVANE_SUGGEST_WORD_INDEX_H_
