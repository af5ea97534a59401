#include "suggest/word_index.h"

#include <algorithm>
#include <numeric>

#include "suggest/edit_cost.h"
#include "suggest/sound_key.h"
#include "text/text_hash.h"

namespace quorvane {

namespace {

// The first letters a group shares: more make more strings of drops a
// group and fewer words a group.
constexpr std::size_t kPrefix = 7;
// The buckets of the strings of drops: about one string a bucket.
constexpr unsigned kBucketBits = 21;

std::uint32_t BucketOf(std::uint32_t hash) { return hash >> (32 - kBucketBits); }

std::uint32_t Hash32(std::string_view text) {
  const std::uint64_t hash = TextHash{}(text);
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

Text Lowered(std::string_view word) {
  Text lower(word);
  for (char& byte : lower) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte | 0x20);
  }
  return lower;
}

// The hashes of text (at most kPrefix bytes) with none, one or two of
// its bytes dropped, each once.
void DropHashes(std::string_view text, std::vector<std::uint32_t>& hashes) {
  hashes.clear();
  hashes.push_back(Hash32(text));
  const std::size_t n = text.size();
  char one[kPrefix];
  char two[kPrefix];
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && text[i] == text[i - 1]) continue;  // the same string as the drop before
    std::size_t k = 0;
    for (std::size_t at = 0; at < n; ++at) {
      if (at != i) one[k++] = text[at];
    }
    hashes.push_back(Hash32(std::string_view(one, n - 1)));
    for (std::size_t j = i; j + 1 < n; ++j) {
      if (j > i && one[j] == one[j - 1]) continue;
      std::size_t l = 0;
      for (std::size_t at = 0; at + 1 < n; ++at) {
        if (at != j) two[l++] = one[at];
      }
      hashes.push_back(Hash32(std::string_view(two, n - 2)));
    }
  }
  std::sort(hashes.begin(), hashes.end());
  hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
}

void AddRange(const std::vector<std::uint64_t>& sorted, std::uint32_t hash, std::vector<std::uint32_t>& out,
              std::size_t most) {
  const std::uint64_t low = std::uint64_t{hash} << 32;
  for (auto it = std::lower_bound(sorted.begin(), sorted.end(), low);
       it != sorted.end() && (*it >> 32) == hash && out.size() < most; ++it) {
    out.push_back(static_cast<std::uint32_t>(*it));
  }
}

}  // namespace

WordIndex::WordIndex(std::vector<Text> words) {
  std::vector<Text> keys;
  keys.reserve(words.size());
  for (const Text& word : words) keys.push_back(Lowered(word));
  std::vector<std::uint32_t> order(words.size());
  std::iota(order.begin(), order.end(), 0);
  // By key; of the forms of a key, the lower case one first (lower case
  // letters sort after capitals).
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const int by_key = keys[a].compare(keys[b]);
    return by_key != 0 ? by_key < 0 : words[a] > words[b];
  });
  Starts_.push_back(0);
  FormStarts_.push_back(0);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Text& key = keys[order[i]];
    if (i > 0 && key == keys[order[i - 1]]) continue;
    if (key.size() > 60) continue;
    Keys_ += key;
    Starts_.push_back(static_cast<std::uint32_t>(Keys_.size()));
    if (words[order[i]] != key) Forms_ += words[order[i]];
    FormStarts_.push_back(static_cast<std::uint32_t>(Forms_.size()));
  }
  const std::size_t count = Starts_.size() - 1;
  Tiers_.assign(count, 0);
  std::size_t slots = 16;
  while (slots < 2 * count) slots *= 2;
  Table_.assign(slots, 0);
  std::vector<std::uint32_t> hashes;
  for (WordId id = 0; id < count; ++id) {
    const std::string_view key = Key(id);
    std::size_t slot = TextHash{}(key) & (slots - 1);
    while (Table_[slot] != 0) slot = (slot + 1) & (slots - 1);
    Table_[slot] = id + 1;
    if (id == 0 || Key(id - 1).substr(0, kPrefix) != key.substr(0, kPrefix)) Groups_.push_back(id);
    Sounds_.push_back(std::uint64_t{Hash32(SoundKey(key))} << 32 | id);
  }
  Groups_.push_back(static_cast<WordId>(count));
  std::sort(Sounds_.begin(), Sounds_.end());
  // The buckets counted in a first pass over the groups and filled in a
  // second, so that no more than the buckets is ever held.
  DropStarts_.assign((std::size_t{1} << kBucketBits) + 1, 0);
  const std::size_t groups = Groups_.size() - 1;
  for (std::size_t group = 0; group < groups; ++group) {
    DropHashes(Key(Groups_[group]).substr(0, kPrefix), hashes);
    for (const std::uint32_t hash : hashes) ++DropStarts_[BucketOf(hash) + 1];
  }
  for (std::size_t b = 1; b < DropStarts_.size(); ++b) DropStarts_[b] += DropStarts_[b - 1];
  DropGroups_.resize(DropStarts_.back());
  std::vector<std::uint32_t> filled(DropStarts_.begin(), DropStarts_.end() - 1);
  for (std::size_t group = 0; group < groups; ++group) {
    DropHashes(Key(Groups_[group]).substr(0, kPrefix), hashes);
    for (const std::uint32_t hash : hashes) DropGroups_[filled[BucketOf(hash)]++] = static_cast<std::uint32_t>(group);
  }
}

std::string_view WordIndex::Key(WordId id) const {
  return std::string_view(Keys_).substr(Starts_[id], Starts_[id + 1] - Starts_[id]);
}

std::string_view WordIndex::Form(WordId id) const {
  if (FormStarts_[id] == FormStarts_[id + 1]) return Key(id);
  return std::string_view(Forms_).substr(FormStarts_[id], FormStarts_[id + 1] - FormStarts_[id]);
}

void WordIndex::RaiseTier(WordId id, std::uint8_t tier) { Tiers_[id] = std::max(Tiers_[id], tier); }

std::optional<WordId> WordIndex::Find(std::string_view key) const {
  const std::size_t mask = Table_.size() - 1;
  for (std::size_t slot = TextHash{}(key) & mask;; slot = (slot + 1) & mask) {
    if (Table_[slot] == 0) return std::nullopt;
    if (Key(Table_[slot] - 1) == key) return Table_[slot] - 1;
  }
}

void WordIndex::Near(std::string_view key, std::vector<WordId>& near) const {
  std::vector<std::uint32_t> hashes;
  DropHashes(key.substr(0, kPrefix), hashes);
  std::vector<std::uint32_t> groups;
  for (const std::uint32_t hash : hashes) {
    const std::uint32_t bucket = BucketOf(hash);
    groups.insert(groups.end(), DropGroups_.begin() + DropStarts_[bucket], DropGroups_.begin() + DropStarts_[bucket + 1]);
  }
  std::sort(groups.begin(), groups.end());
  groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
  for (const std::uint32_t group : groups) {
    for (WordId id = Groups_[group]; id < Groups_[group + 1]; ++id) {
      if (EditsWithin(key, Key(id), 2) <= 2) near.push_back(id);
    }
  }
}

void WordIndex::SoundsLike(std::string_view key, std::size_t most, std::vector<WordId>& alike) const {
  const Text sound = SoundKey(key);
  if (sound.size() < 2) return;
  std::vector<std::uint32_t> ids;
  AddRange(Sounds_, Hash32(sound), ids, most);
  alike.insert(alike.end(), ids.begin(), ids.end());
}

std::size_t WordIndex::Bytes() const {
  return Keys_.capacity() + Forms_.capacity() + 4 * (Starts_.capacity() + FormStarts_.capacity()) +
         Tiers_.capacity() + 4 * (Table_.capacity() + Groups_.capacity()) +
         4 * (DropStarts_.capacity() + DropGroups_.capacity()) + 8 * Sounds_.capacity();
}

}  // namespace quorvane
