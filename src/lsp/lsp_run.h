// quorvane --lsp: the language server on standard input and output, until
// the editor says exit, the input ends or the editor's process is gone.
#ifndef QUORVANE_LSP_LSP_RUN_H_
#define QUORVANE_LSP_LSP_RUN_H_

namespace quorvane {

// The statuses of the server.
inline constexpr int kServerShutDown = 0;  // exit after shutdown
inline constexpr int kServerFailed = 1;  // exit without shutdown, a broken stream, the editor gone

// Runs the server. Returns its status.
int RunLanguageServer();

}  // namespace quorvane

#endif  // QUORVANE_LSP_LSP_RUN_H_
