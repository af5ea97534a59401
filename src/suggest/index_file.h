// The suggestions' tables kept in a file of the user's cache, so that a
// run reads in some milliseconds what takes a few hundred to make: a set
// of parts, each a run of bytes, under a key that names what they were
// made of (the files and their stamps). A file of another key, of another
// layout or cut short is no file: the tables are made again and the file
// replaced.
//
// The file: a line that names the layout, the count of parts and the
// size of each as 8-byte numbers of this machine, then the parts, each
// padded to a multiple of 8 bytes, so that each part of numbers is read
// in place.
#ifndef QUORVANE_SUGGEST_INDEX_FILE_H_
#define QUORVANE_SUGGEST_INDEX_FILE_H_

#include <memory>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace quorvane {

// The parts of a file read, views of bytes that Bytes keeps.
struct KeptParts {
  std::shared_ptr<const void> Bytes;
  std::vector<std::string_view> Parts;  // the key first
};

// Reads the file name of folder; false when it is not there or not one
// whose first part is key.
bool ReadKeptParts(const Text& folder, std::string_view name, std::string_view key,
                   KeptParts& kept);

// Writes key and parts to the file name of folder; false when it cannot.
bool WriteKeptParts(const Text& folder, std::string_view name, std::string_view key,
                    const std::vector<std::string_view>& parts);

}  // namespace quorvane

#endif  // QUORVANE_SUGGEST_INDEX_FILE_H_
