#include "suggest/word_index.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "suggest/edit_cost.h"
#include "suggest/side_thread.h"
#include "suggest/sound_key.h"
#include "text/text_hash.h"

namespace quorvane {

namespace {

// The first letters a group shares: more make more strings of drops a
// group and fewer words a group.
constexpr std::size_t kPrefix = 7;
// The buckets of the strings of drops: about one string a bucket.
constexpr unsigned kBucketBits = 20;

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
// its bytes dropped; with once, each once (a group kept twice under a
// string only costs a look more). The hash is a polynomial of the bytes,
// so that the hash of a string with bytes dropped comes from those of its
// parts, without the string made.
void DropHashes(std::string_view text, bool once, std::vector<std::uint32_t>& hashes) {
  constexpr std::uint64_t kBase = 0x100000001B3;
  const std::size_t n = text.size();
  std::uint64_t starts[kPrefix + 1];  // the hash of the first k bytes
  std::uint64_t powers[kPrefix + 1];
  starts[0] = 0;
  powers[0] = 1;
  for (std::size_t k = 0; k < n; ++k) {
    starts[k + 1] = starts[k] * kBase + static_cast<unsigned char>(text[k]) + 1;
    powers[k + 1] = powers[k] * kBase;
  }
  // The hash of the bytes from a up to b.
  const auto part = [&](std::size_t a, std::size_t b) {
    return starts[b] - starts[a] * powers[b - a];
  };
  const auto mixed = [](std::uint64_t hash) {
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCD;
    hash ^= hash >> 33;
    return static_cast<std::uint32_t>(hash);
  };
  hashes.clear();
  hashes.push_back(mixed(part(0, n)));
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t before = part(0, i);
    hashes.push_back(mixed(before * powers[n - 1 - i] + part(i + 1, n)));
    for (std::size_t j = i + 1; j < n; ++j) {
      hashes.push_back(
          mixed(before * powers[n - 2 - i] + part(i + 1, j) * powers[n - 1 - j] + part(j + 1, n)));
    }
  }
  if (!once) return;
  std::sort(hashes.begin(), hashes.end());
  hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
}

// The letters a to z a word holds, a bit each: an edit changes two bits
// at most.
std::uint32_t LettersOf(std::string_view word) {
  std::uint32_t letters = 0;
  for (const char byte : word) {
    if (byte >= 'a' && byte <= 'z') letters |= std::uint32_t{1} << (byte - 'a');
  }
  return letters;
}

void AddRange(std::span<const std::uint64_t> sorted, std::uint32_t hash,
              std::vector<std::uint32_t>& out, std::size_t most) {
  const std::uint64_t low = std::uint64_t{hash} << 32;
  for (auto it = std::lower_bound(sorted.begin(), sorted.end(), low);
       it != sorted.end() && (*it >> 32) == hash && out.size() < most; ++it) {
    out.push_back(static_cast<std::uint32_t>(*it));
  }
}

}  // namespace

struct WordIndex::Storage {
  Text Keys;
  Text Forms;
  std::vector<std::uint32_t> Starts;
  std::vector<std::uint32_t> FormStarts;
  std::vector<std::uint8_t> Tiers;
  std::vector<WordId> Table;
  std::vector<WordId> Groups;
  std::vector<std::uint32_t> DropStarts;
  std::vector<std::uint32_t> DropGroups;
  std::vector<std::uint32_t> Letters;
  std::vector<std::uint64_t> Sounds;
};

WordIndex::~WordIndex() = default;
WordIndex::WordIndex(WordIndex&&) noexcept = default;
WordIndex& WordIndex::operator=(WordIndex&&) noexcept = default;

WordIndex::WordIndex(const Text& words, const std::function<void(WordIndex&)>& meanwhile,
                     const std::atomic<bool>* stop)
    : Storage_(std::make_unique<Storage>()) {
  const auto stopped = [stop] { return stop && stop->load(); };
  Storage& made = *Storage_;
  // (A block, so that the copy and the places are gone before the rest is
  // made.)
  {
    // Each word where it stands in words, and in lower case where it stands
    // in a copy: no word is held apart, for there are some hundred thousand.
    // The first eight bytes of the key, the first the highest, order most
    // words without a look at their bytes.
    struct Place {
      std::uint64_t First;
      std::uint32_t Start;
      std::uint32_t Length;
    };
    const Text lower = Lowered(words);
    std::vector<Place> places;
    for (std::size_t start = 0, end; (end = words.find('\n', start)) != Text::npos;
         start = end + 1) {
      if (end - start > 60) continue;
      std::uint64_t first = 0;
      for (std::size_t i = 0; i < 8; ++i) {
        first = first << 8 | (start + i < end ? static_cast<unsigned char>(lower[start + i]) : 0);
      }
      places.push_back(
          {first, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)});
    }
    const auto key = [&](const Place& place) {
      return std::string_view(lower).substr(place.Start, place.Length);
    };
    const auto form = [&](const Place& place) {
      return std::string_view(words).substr(place.Start, place.Length);
    };
    // By key; of the forms of a key, the lower case one first (lower case
    // letters sort after capitals).
    std::sort(places.begin(), places.end(), [&](const Place& a, const Place& b) {
      if (a.First != b.First) return a.First < b.First;
      const int by_key = key(a).compare(key(b));
      return by_key != 0 ? by_key < 0 : form(a) > form(b);
    });
    made.Starts.push_back(0);
    made.FormStarts.push_back(0);
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (i > 0 && key(places[i]) == key(places[i - 1])) continue;
      made.Keys += key(places[i]);
      made.Starts.push_back(static_cast<std::uint32_t>(made.Keys.size()));
      if (form(places[i]) != key(places[i])) made.Forms += form(places[i]);
      made.FormStarts.push_back(static_cast<std::uint32_t>(made.Forms.size()));
    }
  }
  made.Keys.shrink_to_fit();
  made.Forms.shrink_to_fit();
  made.Starts.shrink_to_fit();
  made.FormStarts.shrink_to_fit();
  const std::size_t count = made.Starts.size() - 1;
  Keys_ = made.Keys;
  Starts_ = made.Starts;
  made.Tiers.assign(count, 0);
  made.Sounds.reserve(count);
  made.Letters.reserve(count);
  for (WordId id = 0; id < count; ++id) {
    if (id == 0 || Key(id - 1).substr(0, kPrefix) != Key(id).substr(0, kPrefix))
      made.Groups.push_back(id);
  }
  made.Groups.push_back(static_cast<WordId>(count));
  made.Groups.shrink_to_fit();
  if (stopped()) return;
  // The index of drops, the most work, is made in a thread of its own
  // while this one makes the rest (or after, where no thread is to be had).
  SideThread drops([this, stop] { MakeDrops(stop); });
  std::size_t slots = 16;
  while (slots < 2 * count) slots *= 2;
  made.Table.assign(slots, 0);
  // The sound keys, in a thread of their own too: the words are found
  // without them.
  SideThread sounds([&] {
    for (WordId id = 0; id < count; ++id) {
      if (id % 4096 == 0 && stopped()) return;
      made.Sounds.push_back(std::uint64_t{Hash32(SoundKey(Key(id)))} << 32 | id);
    }
    std::sort(made.Sounds.begin(), made.Sounds.end());
  });
  for (WordId id = 0; id < count; ++id) {
    if (id % 4096 == 0 && stopped()) break;  // the other threads stop too
    const std::string_view key = Key(id);
    std::size_t slot = TextHash{}(key) & (slots - 1);
    while (made.Table[slot] != 0) slot = (slot + 1) & (slots - 1);
    made.Table[slot] = id + 1;
    made.Letters.push_back(LettersOf(key));
  }
  Forms_ = made.Forms;
  FormStarts_ = made.FormStarts;
  Tiers_ = made.Tiers;
  Table_ = made.Table;
  Groups_ = made.Groups;
  Letters_ = made.Letters;
  if (meanwhile) meanwhile(*this);
  sounds.Join();
  Sounds_ = made.Sounds;
  drops.Join();
  DropStarts_ = made.DropStarts;
  DropGroups_ = made.DropGroups;
}

// The buckets counted in a first pass over the groups and filled in a
// second, so that no more than the buckets is ever held; each pass in two
// threads, one for each half of the buckets (each works out every group's
// strings and takes those of its half, so that each writes to half the
// memory, where most of the time goes).
void WordIndex::MakeDrops(const std::atomic<bool>* stop) {
  constexpr std::size_t kGroupsBetweenLooks = 4096;
  constexpr std::uint32_t kBuckets = std::uint32_t{1} << kBucketBits;
  const auto stopped = [stop] { return stop && stop->load(); };
  Storage& made = *Storage_;
  made.DropStarts.assign(std::size_t{kBuckets} + 1, 0);
  const std::size_t groups = made.Groups.size() - 1;
  std::vector<std::uint32_t> filled;
  // A pass over the groups for the buckets from low up to high. The
  // buckets are far apart in memory, so the strings of some groups are
  // worked out first and their buckets fetched together, not each in turn.
  const auto pass = [&](bool fill, std::uint32_t low, std::uint32_t high) {
    constexpr std::size_t kBatch = 16;
    std::vector<std::uint32_t> hashes;
    std::vector<std::uint32_t> buckets;  // of the batch's strings, each with its group
    std::vector<std::uint32_t> owners;
    for (std::size_t first = 0; first < groups; first += kBatch) {
      if (first % kGroupsBetweenLooks == 0 && stopped()) return;
      buckets.clear();
      owners.clear();
      for (std::size_t group = first; group < std::min(first + kBatch, groups); ++group) {
        DropHashes(Key(made.Groups[group]).substr(0, kPrefix), false, hashes);
        for (const std::uint32_t hash : hashes) {
          const std::uint32_t bucket = BucketOf(hash);
          if (bucket < low || bucket >= high) continue;
          buckets.push_back(bucket);
          owners.push_back(static_cast<std::uint32_t>(group));
          __builtin_prefetch(fill ? &filled[bucket] : &made.DropStarts[bucket + 1], 1);
        }
      }
      for (std::size_t i = 0; i < buckets.size(); ++i) {
        if (fill) {
          made.DropGroups[filled[buckets[i]]++] = owners[i];
        } else {
          ++made.DropStarts[buckets[i] + 1];
        }
      }
    }
  };
  const auto halves = [&](bool fill) {
    SideThread upper([&] { pass(fill, kBuckets / 2, kBuckets); });
    pass(fill, 0, kBuckets / 2);
  };
  halves(false);
  if (stopped()) return;
  for (std::size_t b = 1; b < made.DropStarts.size(); ++b)
    made.DropStarts[b] += made.DropStarts[b - 1];
  made.DropGroups.resize(made.DropStarts.back());
  filled.assign(made.DropStarts.begin(), made.DropStarts.end() - 1);
  halves(true);
}

std::string_view WordIndex::Key(WordId id) const {
  return std::string_view(Keys_).substr(Starts_[id], Starts_[id + 1] - Starts_[id]);
}

std::string_view WordIndex::Form(WordId id) const {
  if (FormStarts_[id] == FormStarts_[id + 1]) return Key(id);
  return std::string_view(Forms_).substr(FormStarts_[id], FormStarts_[id + 1] - FormStarts_[id]);
}

void WordIndex::RaiseTier(WordId id, std::uint8_t tier) {
  std::uint8_t& kept = Storage_->Tiers[id];
  kept = std::max(kept, tier);
}

namespace {

template <typename T>
std::string_view BytesOf(std::span<const T> array) {
  return {reinterpret_cast<const char*>(array.data()), array.size_bytes()};
}

// The part as an array of T; false when its bytes cannot be one.
template <typename T>
bool ArrayOf(std::string_view part, std::span<const T>& array) {
  if (part.size() % sizeof(T) != 0 ||
      reinterpret_cast<std::uintptr_t>(part.data()) % alignof(T) != 0)
    return false;
  array = {reinterpret_cast<const T*>(part.data()), part.size() / sizeof(T)};
  return true;
}

// The largest number of array, 0 when it is empty; a loop of no branch,
// which the compiler makes of vector instructions.
std::uint32_t Largest(std::span<const std::uint32_t> array) {
  std::uint32_t largest = 0;
  for (const std::uint32_t number : array) largest = std::max(largest, number);
  return largest;
}

// Whether starts are where the parts of a text of size bytes start, and
// its end: from 0, never back, to size.
bool StartsOfParts(std::span<const std::uint32_t> starts, std::size_t size) {
  return !starts.empty() && starts.front() == 0 && starts.back() == size &&
         std::is_sorted(starts.begin(), starts.end());
}

}  // namespace

std::vector<std::string_view> WordIndex::Parts() const {
  return {Keys_,
          BytesOf(Starts_),
          Forms_,
          BytesOf(FormStarts_),
          BytesOf(Tiers_),
          BytesOf(Table_),
          BytesOf(Groups_),
          BytesOf(DropStarts_),
          BytesOf(DropGroups_),
          BytesOf(Letters_),
          BytesOf(Sounds_)};
}

std::optional<WordIndex> WordIndex::FromParts(std::span<const std::string_view> parts,
                                              std::shared_ptr<const void> bytes) {
  if (parts.size() != kParts) return std::nullopt;
  WordIndex index;
  index.Bytes_ = std::move(bytes);
  index.Keys_ = parts[0];
  index.Forms_ = parts[2];
  if (!ArrayOf(parts[1], index.Starts_) || !ArrayOf(parts[3], index.FormStarts_) ||
      !ArrayOf(parts[4], index.Tiers_) || !ArrayOf(parts[5], index.Table_) ||
      !ArrayOf(parts[6], index.Groups_) || !ArrayOf(parts[7], index.DropStarts_) ||
      !ArrayOf(parts[8], index.DropGroups_) || !ArrayOf(parts[9], index.Letters_) ||
      !ArrayOf(parts[10], index.Sounds_) || !index.Whole())
    return std::nullopt;
  return index;
}

// Every number an array holds leads inside the others, so that no look-up
// goes outside them, whatever the bytes were.
bool WordIndex::Whole() const {
  if (!StartsOfParts(Starts_, Keys_.size())) return false;
  const std::size_t count = Starts_.size() - 1;
  if (FormStarts_.size() != count + 1 || !StartsOfParts(FormStarts_, Forms_.size()) ||
      Tiers_.size() != count || Letters_.size() != count || Sounds_.size() != count)
    return false;
  // A table of a power of two slots, with a free one to end every search.
  if (Table_.size() < 16 || (Table_.size() & (Table_.size() - 1)) != 0) return false;
  if (Largest(Table_) > count || std::find(Table_.begin(), Table_.end(), WordId{0}) == Table_.end())
    return false;
  if (Groups_.size() < 1 || !StartsOfParts(Groups_, count)) return false;
  const std::size_t groups = Groups_.size() - 1;
  if (DropStarts_.size() != (std::size_t{1} << kBucketBits) + 1 ||
      !StartsOfParts(DropStarts_, DropGroups_.size()) ||
      (!DropGroups_.empty() && Largest(DropGroups_) >= groups))
    return false;
  std::uint32_t largest = 0;
  for (const std::uint64_t sound : Sounds_)
    largest = std::max(largest, static_cast<std::uint32_t>(sound));
  return (Sounds_.empty() || largest < count) && std::is_sorted(Sounds_.begin(), Sounds_.end());
}

std::optional<WordId> WordIndex::Find(std::string_view key) const {
  const std::size_t mask = Table_.size() - 1;
  for (std::size_t slot = TextHash{}(key)&mask;; slot = (slot + 1) & mask) {
    if (Table_[slot] == 0) return std::nullopt;
    if (Key(Table_[slot] - 1) == key) return Table_[slot] - 1;
  }
}

void WordIndex::FindEach(std::span<const std::string_view> keys,
                         std::span<std::optional<WordId>> found) const {
  constexpr std::size_t kBatch = 16;
  const std::size_t mask = Table_.size() - 1;
  std::size_t slots[kBatch];
  for (std::size_t first = 0; first < keys.size(); first += kBatch) {
    const std::size_t count = std::min(kBatch, keys.size() - first);
    for (std::size_t i = 0; i < count; ++i) {
      slots[i] = TextHash{}(keys[first + i]) & mask;
      __builtin_prefetch(&Table_[slots[i]]);
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (Table_[slots[i]] != 0) __builtin_prefetch(&Starts_[Table_[slots[i]] - 1]);
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (Table_[slots[i]] != 0) __builtin_prefetch(Keys_.data() + Starts_[Table_[slots[i]] - 1]);
    }
    for (std::size_t i = 0; i < count; ++i) {
      std::optional<WordId>& one = found[first + i];
      one.reset();
      for (std::size_t slot = slots[i];; slot = (slot + 1) & mask) {
        if (Table_[slot] == 0) break;
        if (Key(Table_[slot] - 1) == keys[first + i]) {
          one = Table_[slot] - 1;
          break;
        }
      }
    }
  }
}

void WordIndex::Near(std::string_view key, std::vector<WordId>& near) const {
  std::vector<std::uint32_t> hashes;
  DropHashes(key.substr(0, kPrefix), true, hashes);
  std::vector<std::uint32_t> groups;
  for (const std::uint32_t hash : hashes) {
    const std::uint32_t bucket = BucketOf(hash);
    groups.insert(groups.end(), DropGroups_.begin() + DropStarts_[bucket],
                  DropGroups_.begin() + DropStarts_[bucket + 1]);
  }
  std::sort(groups.begin(), groups.end());
  groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
  const std::uint32_t letters = LettersOf(key);
  for (const std::uint32_t group : groups) {
    for (WordId id = Groups_[group]; id < Groups_[group + 1]; ++id) {
      if (std::popcount(letters ^ Letters_[id]) > 4) continue;  // more than two edits apart
      if (EditsWithin(key, Key(id), 2) <= 2) near.push_back(id);
    }
  }
}

void WordIndex::SoundsLike(std::string_view key, std::size_t most,
                           std::vector<WordId>& alike) const {
  const Text sound = SoundKey(key);
  if (sound.size() < 2) return;
  std::vector<std::uint32_t> ids;
  AddRange(Sounds_, Hash32(sound), ids, most);
  alike.insert(alike.end(), ids.begin(), ids.end());
}

std::size_t WordIndex::Bytes() const {
  std::size_t bytes = 0;
  for (const std::string_view part : Parts()) bytes += part.size();
  return bytes;
}

}  // namespace quorvane
