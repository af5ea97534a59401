// The exit statuses of every mode, the values a script tests: they are
// written in the help and the man page, so a change here is a change of
// the tool's interface.
#ifndef QUORVANE_HOST_EXIT_STATUS_H_
#define QUORVANE_HOST_EXIT_STATUS_H_

namespace quorvane {

// Every mode: the command line cannot be used; nothing was read or written
// but a list of names.
inline constexpr int kUsageStatus = 2;

// Every mode: the result went to a reader that went away. It is the
// shell's status for a process that SIGPIPE ended: the run returns it,
// having cleaned up and said nothing, and main then ends the process so.
inline constexpr int kBrokenPipeStatus = 128 + 13;

// Extraction (and the help and the version).
inline constexpr int kExtracted = 0;      // every extract was made, or no name was given
inline constexpr int kExtractFailed = 1;  // a file could not be read or written

// The check and the fix.
inline constexpr int kCheckClean = 0;       // no misspelled word (the fix: none remains)
inline constexpr int kCheckMisspelled = 1;  // at least one
inline constexpr int kCheckFailed = 2;      // a source could not be read, or worse

// The PO template.
inline constexpr int kTemplateWritten = 0;
inline constexpr int kTemplateFailed = 1;  // a source failed, or the template could not be written

// The translation.
inline constexpr int kTranslated = 0;         // every translation went in
inline constexpr int kNotAllTranslated = 1;   // one was refused, or a source failed
inline constexpr int kTranslationUnread = 2;  // the PO file cannot be read

}  // namespace quorvane

#endif  // QUORVANE_HOST_EXIT_STATUS_H_
