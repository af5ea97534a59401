// Where a replacement goes, and whether it may go there: the symbolic links
// followed to the file replaced, and the rules by which a run refuses a
// target that the system itself would let it write.
#ifndef QUORVANE_HOST_REPLACEMENT_TARGET_H_
#define QUORVANE_HOST_REPLACEMENT_TARGET_H_

#include <sys/stat.h>

#include "text/text.h"

namespace quorvane {

// The folder of path, as the system is to be given it.
Text FolderName(const Text& path);

// Follows the symbolic links of path to the file they end at, which may
// not exist yet. Sets exists and, when it does, info. A link the kernel's
// rule for protected links would not follow is refused with EACCES, and
// refusal then says why.
int FollowLinks(const Text& path, Text& target, struct stat& info, bool& exists,
                const char*& refusal);

// A new file may be made in the folder of target, and may take the older
// one's name there: checked before anything is compared, so that an
// extract that cannot be replaced is refused at once, as one that cannot
// be created is, not at the rename. Another user's file in a sticky folder
// is refused with EPERM, and refusal then says why.
int CheckFolderTakesReplacement(const Text& target, const struct stat& older, const char*& refusal);

}  // namespace quorvane

#endif  // QUORVANE_HOST_REPLACEMENT_TARGET_H_
